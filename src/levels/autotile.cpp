#include "levels/autotile.h"

namespace {
constexpr int SIDES = OPEN_TOP | OPEN_BOTTOM | OPEN_LEFT | OPEN_RIGHT;
}

std::vector<std::string> rock_roles(int open) {
    int sides = open & SIDES;
    switch (sides) {
        case 0:
            // Closed on all four sides: an inner corner where a diagonal is open.
            if (open & OPEN_TOP_LEFT) return {"inner_top_left", "full"};
            if (open & OPEN_TOP_RIGHT) return {"inner_top_right", "full"};
            if (open & OPEN_BOTTOM_LEFT) return {"inner_bottom_left", "full"};
            if (open & OPEN_BOTTOM_RIGHT) return {"inner_bottom_right", "full"};
            return {"full"};
        case OPEN_TOP: return {"top", "full"};
        case OPEN_BOTTOM: return {"bottom", "full"};
        case OPEN_LEFT: return {"left", "full"};
        case OPEN_RIGHT: return {"right", "full"};
        case OPEN_TOP | OPEN_LEFT: return {"top_left", "top", "full"};
        case OPEN_TOP | OPEN_RIGHT: return {"top_right", "top", "full"};
        case OPEN_BOTTOM | OPEN_LEFT: return {"bottom_left", "bottom", "full"};
        case OPEN_BOTTOM | OPEN_RIGHT: return {"bottom_right", "bottom", "full"};
        case OPEN_TOP | OPEN_BOTTOM: return {"ledge", "top", "full"};
        case OPEN_LEFT | OPEN_RIGHT: return {"pillar", "left", "full"};
        case OPEN_TOP | OPEN_BOTTOM | OPEN_LEFT: return {"ledge_left", "ledge", "top_left", "top", "full"};
        case OPEN_TOP | OPEN_BOTTOM | OPEN_RIGHT:
            return {"ledge_right", "ledge", "top_right", "top", "full"};
        case OPEN_TOP | OPEN_LEFT | OPEN_RIGHT:
            return {"pillar_top", "pillar", "top_left", "top", "full"};
        case OPEN_BOTTOM | OPEN_LEFT | OPEN_RIGHT:
            return {"pillar_bottom", "pillar", "bottom_left", "bottom", "full"};
        default: return {"block", "ledge", "top_left", "top", "full"};
    }
}

std::string slope_role(char symbol, bool floor, int run_length, int index) {
    // Slopes are named by the corner their rock fills: "/" over rock is
    // bottom-right (br), "/" under rock top-left (tl), and so on.
    std::string corner;
    if (symbol == '/')
        corner = floor ? "br" : "tl";
    else
        corner = floor ? "bl" : "tr";
    if (run_length == 1) return "slope_" + corner;
    // Of a 22.5-degree pair, the cell on the side of the rock corner holds more rock.
    bool rock_on_left = corner == "bl" || corner == "tl";
    bool thick = (index == 0) == rock_on_left;
    return "slope_" + corner + (thick ? "_thick" : "_thin");
}

int role_closed_sides(const std::string& role) {
    if (role.compare(0, 6, "slope_") != 0) return SIDES;
    std::string corner = role.substr(6, 2);
    bool thin = role.size() > 8 && role.compare(8, std::string::npos, "_thin") == 0;
    int vertical = corner[0] == 'b' ? OPEN_BOTTOM : OPEN_TOP;
    int horizontal = corner[1] == 'l' ? OPEN_LEFT : OPEN_RIGHT;
    // A thin 22.5-degree cell reaches only half way up its side.
    return thin ? vertical : vertical | horizontal;
}

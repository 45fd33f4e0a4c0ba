// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/autotile.h"

namespace {
constexpr int SIDES = OPEN_TOP | OPEN_BOTTOM | OPEN_LEFT | OPEN_RIGHT;

bool is_slope(const std::string& role) {
    return role.compare(0, 7, "slope45") == 0 || role.compare(0, 7, "slope22") == 0;
}

// "tl" <-> "br", "tr" <-> "bl".
std::string opposite(const std::string& corner) {
    std::string out = corner;
    out[0] = corner[0] == 't' ? 'b' : 't';
    out[1] = corner[1] == 'l' ? 'r' : 'l';
    return out;
}
}  // namespace

std::vector<std::string> rock_roles(int open) {
    int sides = open & SIDES;
    switch (sides) {
        case 0:
            // Closed on all four sides: an inner corner where a diagonal is open.
            if (open & OPEN_TOP_LEFT) return {"corner-inner-tl", "full"};
            if (open & OPEN_TOP_RIGHT) return {"corner-inner-tr", "full"};
            if (open & OPEN_BOTTOM_LEFT) return {"corner-inner-bl", "full"};
            if (open & OPEN_BOTTOM_RIGHT) return {"corner-inner-br", "full"};
            return {"full"};
        case OPEN_TOP: return {"edge-top", "full"};
        case OPEN_BOTTOM: return {"edge-bottom", "full"};
        case OPEN_LEFT: return {"edge-left", "full"};
        case OPEN_RIGHT: return {"edge-right", "full"};
        case OPEN_TOP | OPEN_LEFT: return {"corner-outer-tl", "edge-top", "full"};
        case OPEN_TOP | OPEN_RIGHT: return {"corner-outer-tr", "edge-top", "full"};
        case OPEN_BOTTOM | OPEN_LEFT: return {"corner-outer-bl", "edge-bottom", "full"};
        case OPEN_BOTTOM | OPEN_RIGHT: return {"corner-outer-br", "edge-bottom", "full"};
        // A shelf one cell thick becomes a thin ledge.
        case OPEN_TOP | OPEN_BOTTOM: return {"ledge-m", "edge-top", "full"};
        case OPEN_TOP | OPEN_BOTTOM | OPEN_LEFT: return {"ledge-l", "ledge-m", "corner-outer-tl", "edge-top", "full"};
        case OPEN_TOP | OPEN_BOTTOM | OPEN_RIGHT:
            return {"ledge-r", "ledge-m", "corner-outer-tr", "edge-top", "full"};
        case OPEN_LEFT | OPEN_RIGHT: return {"edge-left", "full"};
        case OPEN_TOP | OPEN_LEFT | OPEN_RIGHT: return {"corner-outer-tl", "edge-top", "full"};
        case OPEN_BOTTOM | OPEN_LEFT | OPEN_RIGHT: return {"corner-outer-bl", "edge-bottom", "full"};
        default: return {"corner-outer-tl", "edge-top", "full"};
    }
}

std::vector<std::string> full_variant_roles() { return {"full", "full-b"}; }

std::string slope_role(char symbol, bool floor, int run_length, int index) {
    // The rock corner: "/" over rock fills the bottom right, under rock
    // the top left, and so on; the piece is named after its air corner.
    std::string rock;
    if (symbol == '/')
        rock = floor ? "br" : "tl";
    else
        rock = floor ? "bl" : "tr";
    std::string air = opposite(rock);
    if (run_length == 1) return "slope45-" + air;
    return "slope22-" + air + (index == 0 ? "-a" : "-b");
}

std::string role_rock_corner(const std::string& role) {
    if (!is_slope(role) || role.size() < 10) return "";
    return opposite(role.substr(8, 2));
}

int role_closed_sides(const std::string& role) {
    if (!is_slope(role)) return SIDES;
    std::string rock = role_rock_corner(role);
    int vertical = rock[0] == 'b' ? OPEN_BOTTOM : OPEN_TOP;
    int horizontal = rock[1] == 'l' ? OPEN_LEFT : OPEN_RIGHT;
    if (role.compare(0, 7, "slope45") == 0) return vertical | horizontal;
    // Of a 22.5-degree pair, the cell on the side of the rock corner is the
    // thick one; the thin one reaches only half way up its outer side.
    bool second = role.size() > 11 && role[11] == 'b';
    bool thick = (rock[1] == 'l') != second;
    return thick ? vertical | horizontal : vertical;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "compose.h"

#include <SDL/sge.h>

#include <algorithm>
#include <map>
#include <vector>

#include "canvas.h"
#include "enemies/tank_look.h"
#include "play/game.h"
#include "levels/terrain.h"

namespace {

// A picture and the number printed below it. Whoever holds the frame owns the surface: render_rows
// and on_backdrop free the ones they are given, and other users must free it themselves.
struct Frame {
    SDL_Surface* surface;
    int label;
};

using Row = std::vector<Frame>;

// Black pixels of the source are skipped when it carries the colour key that new_surface sets, so
// pieces can be stacked on one another. The size in the target rectangle is left at 0 because SDL
// takes the size from the source rectangle.
void blit_rect(SDL_Surface* sheet, int sx, int sy, int w, int h, SDL_Surface* dst, int dx, int dy) {
    SDL_Rect src = {(Sint16)sx, (Sint16)sy, (Uint16)w, (Uint16)h};
    SDL_Rect to = {(Sint16)dx, (Sint16)dy, 0, 0};
    SDL_BlitSurface(sheet, &src, dst, &to);
}

// Cells are numbered row by row, 20 to a row: cell 113 is column 13 of row 5 and starts at pixel
// (208, 80).
void blit_cell(SDL_Surface* sheet, int n, SDL_Surface* dst, int dx, int dy) {
    blit_rect(sheet, (n % 20) * 16, (n / 20) * 16, 16, 16, dst, dx, dy);
}

Frame cell(SDL_Surface* sheet, int n) {
    SDL_Surface* s = new_surface(16, 16);
    blit_cell(sheet, n, s, 0, 0);
    return {s, n};
}

// Both halves are looked up by number, so the second is found even when it starts the next row of
// the sheet.
Frame pair(SDL_Surface* sheet, int n) {
    SDL_Surface* s = new_surface(32, 16);
    blit_cell(sheet, n, s, 0, 0);
    blit_cell(sheet, n + 1, s, 16, 0);
    return {s, n};
}

// Flame frame f of a ship type, where the game finds it on the sheet.
Frame ship_frame(SDL_Surface* sheet, int type, int f, int label) {
    SDL_Rect r = ship_picture_rect(type, f);
    SDL_Surface* s = new_surface(32, 32);
    blit_rect(sheet, r.x, r.y, 32, 32, s, 0, 0);
    return {s, label};
}

// Flame frame f of a ship type as the game shows it: half size, turned
// about (16, 14).
Frame ship_turned(SDL_Surface* sheet, int type, int f, int angle) {
    SDL_Rect r = ship_picture_rect(type, f);
    SDL_Surface* small = new_surface(32, 32);
    SDL_Surface* big = new_surface(64, 64);
    blit_rect(sheet, r.x, r.y, 32, 32, small, 0, 0);
    // The pivot (16, 14) of the small picture lands on (32, 32), the middle of the big one, which
    // leaves room for the turned corners.
    sge_transform(small, big, (float)angle, 0.5f, 0.5f, 16, 14, 32, 32, 0);
    SDL_Surface* s = new_surface(24, 24);
    // Cutting from 20 puts the pivot at 32 - 20 = 12, the middle of the 24 x 24 result. Callers
    // that place the ship by its pivot subtract 12 for this reason.
    blit_rect(big, 20, 20, 24, 24, s, 0, 0);
    SDL_FreeSurface(small);
    SDL_FreeSurface(big);
    return {s, angle};
}

// Door halves at an opening, as the map draws them with Tile::draw_cut.
Frame door(SDL_Surface* sheet, int opening) {
    SDL_Surface* s = new_surface(32, 16);
    // left half slides left: its right 16 - opening columns at the cell's left
    blit_rect(sheet, (113 % 20) * 16 + opening, (113 / 20) * 16, 16 - opening, 16, s, 0, 0);
    // The right half keeps its left 16 - opening columns and moves right. At opening 5 the halves
    // cover columns 0 to 10 and 21 to 31, with a gap of 10, twice the opening, between them.
    blit_rect(sheet, (114 % 20) * 16, (114 / 20) * 16, 16 - opening, 16, s, 16 + opening, 0);
    return {s, opening};
}

Frame turret(SDL_Surface* sheet, int base, int barrel, int aim) {
    SDL_Surface* a = new_surface(16, 16);
    SDL_Surface* b = new_surface(32, 32);
    blit_cell(sheet, barrel, a, 0, 0);
    // The barrel turns about its point (0, 4), which is put at (16, 16). That is also the middle
    // of the base drawn at (8, 8), so the barrel swings about the centre of the base.
    sge_transform(a, b, (float)aim, 0.75f, 0.75f, 0, 4, 16, 16, 0);
    // The base goes on after the barrel to cover its inner end.
    blit_cell(sheet, base, b, 8, 8);
    SDL_FreeSurface(a);
    return {b, aim};
}

// type 0..2 patrol, 3 hunter; frame is the track frame (0 or 2 for a patrol
// tank, 0..3 for the hunter); fire < 0 for none.
Frame tank(SDL_Surface* sheet, int type, int frame, int aim, int tilt, int fire) {
    SDL_Surface* hull = new_surface(32, 16);
    SDL_Surface* turned = new_surface(48, 48);
    SDL_Surface* comp = new_surface(48, 48);
    // The hull cell is asked from the game's own tank_hull_tiles through a stand-alone Enemy that
    // has just these three fields set. The track frame is passed on as fire_clock and state.
    Enemy shown;
    shown.tank_type = type;
    shown.fire_clock = frame == 2 ? 0 : 8;
    shown.state = 2 * frame;
    int left = tank_hull_tiles(shown).left;
    blit_cell(sheet, left, hull, 0, 0);
    blit_cell(sheet, left + 1, hull, 16, 0);
    // Only the hull is tilted, about its middle (16, 8), which lands on the middle of the 48 x 48
    // picture. Barrel, turret and flames stay upright.
    sge_transform(hull, turned, (float)tilt, 1.0f, 1.0f, 16, 8, 24, 24, 0);
    // A flame takes the place of both barrel and turret. The hunter's parts sit two pixels higher
    // than those of the patrol types, 6 instead of 8.
    if (fire >= 0) {
        blit_cell(sheet, 248 + fire, comp, 16, type < 3 ? 8 : 6);
    } else if (type < 3) {
        // A patrol barrel is a ready-made cell picked by its aim, so nothing is turned here,
        // unlike the hunter's barrel below.
        blit_cell(sheet, patrol_barrel_tile(aim), comp, 16, 8);
        blit_cell(sheet, 262 + type, comp, 16, 8);
    } else {
        SDL_Surface* a = new_surface(16, 16);
        SDL_Surface* b = new_surface(32, 32);
        blit_cell(sheet, 334, a, 0, 0);
        // The angle is negated for the hunter, while turret() passes its aim on unchanged. The
        // barrel's pivot lands on (16, 16) of b, and the blit at (8, 0) moves it to (24, 16),
        // where cell 460 then covers it.
        sge_transform(a, b, (float)-aim, 0.75f, 0.75f, 0, 4, 16, 16, 0);
        SDL_Rect to = {8, 0, 0, 0};
        SDL_BlitSurface(b, nullptr, comp, &to);
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        blit_cell(sheet, 460, comp, 16, 6);
    }
    // The hull comes last, so it hides the lower parts of what was drawn before. The black that
    // sge_transform left around it is the colour key and lets the barrel show through.
    SDL_BlitSurface(turned, nullptr, comp, nullptr);
    SDL_FreeSurface(hull);
    SDL_FreeSurface(turned);
    return {comp, fire >= 0 ? 248 + fire : aim};
}

// Lays the rows out top to bottom, wrapping a row that would pass the
// width limit; each frame carries its number below it.
RgbImage render_rows(const std::vector<Row>& rows, int scale) {
    // The limit applies to enlarged pixels. At scale 3 a 16-pixel cell advances by 48 + 8 = 56, so
    // 17 cells fit on a line: the 17th ends at 948, and the 18th would end at 1004.
    const int limit = 1000;
    struct Placed { const Frame* f; int x, y; };
    // The layout is worked out first and drawn afterwards, because the canvas needs its final size
    // when it is made. The stored pointers refer to frames inside rows, which must not change in
    // between.
    std::vector<Placed> placed;
    std::vector<int> rules;
    int y = 4, width = 0;
    for (const Row& r : rows) {
        // An empty row stands for a thin dividing line across the whole picture and takes 10
        // pixels of height.
        if (r.empty()) {
            rules.push_back(y + 4);
            y += 10;
            continue;
        }
        int x = 4, h = 0;
        for (const Frame& f : r) {
            int w = f.surface->w * scale;
            // The test for x > 4 lets a frame wider than the limit stand alone on its line instead
            // of wrapping to an empty one.
            if (x > 4 && x + w > limit) {
                // Here h is the tallest frame of the line in source pixels. The extra 20 hold a
                // gap of 4, the number at 5 * 2 = 10 and 6 more before the next line.
                y += h * scale + 20;
                x = 4;
                h = 0;
            }
            placed.push_back({&f, x, y});
            x += w + 8;
            width = std::max(width, x);
            h = std::max(h, f.surface->h);
        }
        y += h * scale + 20;
    }
    Canvas c(width + 4, y, 60);
    for (int ry : rules) c.fill(0, ry, width + 4, 1, 110, 110, 120);
    for (const Placed& p : placed) {
        SDL_Surface* s = p.f->surface;
        copy_enlarged(c, s, 0, 0, s->w, s->h, p.x, p.y, scale, false);
        // The sign is dropped because draw_number has digits only.
        draw_number(c, p.x, p.y + s->h * scale + 4, p.f->label < 0 ? -p.f->label : p.f->label, 2, 230, 220, 140);
    }
    // The surfaces are freed here, so the caller's rows must not be used after this call.
    for (const Row& r : rows)
        for (const Frame& f : r) SDL_FreeSurface(f.surface);
    return c.image;
}

}  // namespace

// Returns null when SDL cannot make the surface. The key and the fill are both pixel value 0, so a
// new surface starts out fully transparent as the source of a blit, and the caller has to free it.
SDL_Surface* new_surface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0, 0, 0, 0);
    if (s != nullptr) {
        SDL_FillRect(s, nullptr, 0);
        SDL_SetColorKey(s, SDL_SRCCOLORKEY, 0);
    }
    return s;
}

// Collects the rows in reading order and hands them to render_rows, which also frees their
// surfaces. The two sheets themselves stay with the caller.
RgbImage animation_sheet(SDL_Surface* colour, SDL_Surface* mask) {
    SDL_Surface* c = colour;
    std::vector<Row> rows;
    // Builds a row of single cells from either sheet. Numbers may repeat: 26, 24, 26, 25 shows a
    // cycle that returns to its middle picture.
    auto cells = [&](std::initializer_list<int> list, SDL_Surface* sheet) {
        Row r;
        for (int n : list) r.push_back(cell(sheet, n));
        return r;
    };
    // Ships: every frame, then the turned half-size picture.
    Row s0, s1, s2, m;
    // Type 0 is shown with 11 flame frames and the other two types with 6, so the loop ends
    // differ.
    for (int f = 0; f < 11; f++) s0.push_back(ship_frame(c, 0, f, f));
    for (int f = 0; f < 6; f++) s1.push_back(ship_frame(c, 1, f, f));
    for (int f = 0; f < 6; f++) s2.push_back(ship_frame(c, 2, f, f));
    rows.push_back(s0);
    rows.push_back(s1);
    rows.push_back(s2);
    // The mask row has flame frame 0 only, and its labels are ship types, not frames as in the
    // rows above.
    for (int ship = 0; ship < 3; ship++) m.push_back(ship_frame(mask, ship, 0, ship));
    rows.push_back(m);
    // the slants are where a turned picture breaks up, if it does
    static const int angles[10] = {0, 30, 45, 60, 90, 135, 180, 225, 270, 315};
    for (int ship = 0; ship < 3; ship++) {
        Row turned;
        for (int angle : angles) turned.push_back(ship_turned(c, ship, 2, angle));
        rows.push_back(turned);
    }
    rows.push_back({});
    // Grid animations, in the order they are shown.
    rows.push_back(cells({110, 112, 111, 64, 65, 66, 26, 24, 26, 25, 146, 144, 146, 145}, c));
    rows.push_back(cells({27, 28, 147, 148, 67, 69, 68, 70, 79, 78, 77, 76, 153, 152, 151, 150}, c));
    rows.push_back(cells({115, 130, 32, 30, 33, 31, 36, 34, 37, 35, 162, 160, 163, 161, 166, 164, 167, 165, 422, 420, 423, 421}, c));
    rows.push_back(cells({316, 317, 318, 319, 336, 337, 338, 339, 358, 359, 378, 379, 294, 314, 295, 315, 335, 275}, c));
    rows.push_back(cells({116, 256, 117, 257, 118, 258, 119, 259, 136, 276, 137, 277, 138, 278, 139, 279, 156, 296, 157, 297, 158, 298, 159, 299}, c));
    Row doors;
    // The doors are labelled with their opening, from closed at 0 to 14, where two columns of each
    // half remain.
    for (int o : {0, 2, 5, 9, 14}) doors.push_back(door(c, o));
    doors.push_back(cell(c, 132));
    doors.push_back(cell(c, 133));
    doors.push_back(cell(c, 134));
    doors.push_back(cell(c, 135));
    rows.push_back(doors);
    rows.push_back({});
    // Weapons: intact and wrecked, by direction.
    rows.push_back(cells({176, 177, 178, 179, 170, 171, 172, 173, 216, 217, 218, 219, 236, 237, 238, 239, 200, 201, 202, 203}, c));
    rows.push_back(cells({196, 197, 198, 199, 180, 181, 182, 183, 154, 155, 174, 175, 386, 387, 406, 407, 254, 334}, c));
    Row turrets;
    // Turret labels are aims in degrees, not cells. Bases 154, 155, 174 and 175 go with barrel
    // 254, and 386, 387, 406 and 407 with barrel 334.
    turrets.push_back(turret(c, 154, 254, 270));
    turrets.push_back(turret(c, 154, 254, 215));
    turrets.push_back(turret(c, 155, 254, 60));
    turrets.push_back(turret(c, 174, 254, 330));
    turrets.push_back(turret(c, 175, 254, 200));
    turrets.push_back(turret(c, 386, 334, 250));
    turrets.push_back(turret(c, 387, 334, 120));
    turrets.push_back(turret(c, 406, 334, 20));
    turrets.push_back(turret(c, 407, 334, 160));
    rows.push_back(turrets);
    Row tanks;
    for (int t = 0; t < 3; t++)
        for (int aim : {20, 90, 150}) tanks.push_back(tank(c, t, 2, aim, 0, -1));
    for (int aim : {30, 90, 160}) tanks.push_back(tank(c, 3, 0, aim, 0, -1));
    rows.push_back(tanks);
    Row tilted;
    tilted.push_back(tank(c, 0, 0, 60, -14, -1));
    tilted.push_back(tank(c, 1, 2, 120, 10, -1));
    tilted.push_back(tank(c, 2, 0, 45, 26, -1));
    tilted.push_back(tank(c, 3, 1, 100, -20, -1));
    // Six flame cells, 248 to 253, are spread over the tank types by f % 4, giving types 0, 1, 2,
    // 3, 0, 1.
    for (int f = 0; f < 6; f++) tilted.push_back(tank(c, f % 4, 0, 0, 0, f));
    rows.push_back(tilted);
    Row tracks;
    for (int t = 0; t < 3; t++) {
        // A patrol type has four cells from 282 + 4 * t, two hull pairs. For type 1 this shows 288
        // with 289 first, then 286 with 287.
        tracks.push_back(pair(c, 282 + 4 * t + 2));
        tracks.push_back(pair(c, 282 + 4 * t));
    }
    for (int k = 0; k < 4; k++) tracks.push_back(pair(c, 461 + 2 * k));
    rows.push_back(tracks);
    rows.push_back(cells({262, 263, 264, 460, 265, 266, 267, 268, 269, 270, 271}, c));
    rows.push_back({});
    // Shots, bursts and fire.
    rows.push_back(cells({344, 243, 244, 245, 246, 247, 242, 400, 401, 402, 403, 364, 380, 381, 382, 383}, c));
    rows.push_back(cells({240, 241, 260, 261, 280, 281, 248, 249, 250, 251, 252, 253, 272, 273, 274, 320, 321}, c));
    rows.push_back(cells({320, 340, 342, 360, 362, 110, 112, 111, 113, 114, 116, 117, 118, 119}, mask));
    return render_rows(rows, 3);
}

// ---- terrain demo ------------------------------------------------------------

namespace {

// A cave drawn with '#' for rock and marks for the shaped pieces; every
// '#' gets its edge or corner from its neighbours.
const char* const CAVE[] = {
    "############################",
    "############################",
    "###.....7#####9..efgh....###",
    "###......7###9...........###",
    "##.......................###",
    "##..lmmr....####.........###",
    "##..........####.........###",
    "##..........................",
    "##...ab##\\........../###cd..",
    "##########\\......../########",
    "###########........#########",
    "############################",
};

// Slope marks count as rock, so a '#' beside a slope gets no edge on that side. Ledges count as
// open, like '.'.
bool rocky(char c) { return c != '.' && c != 'l' && c != 'm' && c != 'r'; }

void blit_at(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    SDL_Rect to = {(Sint16)x, (Sint16)y, 0, 0};
    SDL_BlitSurface(src, nullptr, dst, &to);
}

// A moment of play in the first cave, to judge how things read together.
void populate(SDL_Surface* sheet, SDL_Surface* scene) {
    // Positions are grid cells of CAVE times 16, sometimes with an offset in pixels, so a change
    // to the cave can leave these pieces hanging or buried.
    blit_cell(sheet, 110, scene, 13 * 16, 10 * 16);       // ball stand on the floor
    blit_cell(sheet, 320, scene, 13 * 16, 10 * 16 - 6);   // the ball resting on it
    blit_cell(sheet, 176, scene, 16 * 16, 10 * 16);       // cannon on the floor
    blit_cell(sheet, 256, scene, 18 * 16, 10 * 16);       // a lit switch
    blit_cell(sheet, 170, scene, 7 * 16, 7 * 16);        // a wreck, smoking
    blit_cell(sheet, 272, scene, 7 * 16 + 6, 7 * 16 - 6);
    blit_cell(sheet, 273, scene, 7 * 16 + 3, 7 * 16 - 17);
    blit_cell(sheet, 274, scene, 7 * 16 + 7, 7 * 16 - 29);
    blit_cell(sheet, 132, scene, 26 * 16, 7 * 16);       // fuel station
    blit_cell(sheet, 133, scene, 27 * 16, 7 * 16);
    blit_cell(sheet, 134, scene, 26 * 16, 8 * 16);
    blit_cell(sheet, 135, scene, 27 * 16, 8 * 16);
    Frame t = turret(sheet, 155, 254, 120);              // turret on the ceiling
    // The turret picture has its base at (8, 8), so taking 8 off both ways puts the base exactly
    // on grid cell (11, 4), below the rock of row 3.
    blit_at(t.surface, scene, 11 * 16 - 8, 4 * 16 - 8);
    SDL_FreeSurface(t.surface);
    Frame k = tank(sheet, 0, 2, 40, 0, -1);              // patrol tank on the left floor
    // The middle of the tank picture is at 24, which centres the hull on x = 56.
    blit_at(k.surface, scene, 56 - 24, 9 * 16 - 13 - 16);
    SDL_FreeSurface(k.surface);
    blit_cell(sheet, 344, scene, 100 - 8, 112 - 8);      // its shot
    Frame ship = ship_turned(sheet, 0, 2, 25);           // the ship, thrusting
    // The 12 is where ship_turned leaves the pivot, so the ship turns about (150, 100). The shots
    // subtract 8, half a cell, in the same way.
    blit_at(ship.surface, scene, 150 - 12, 100 - 12);
    SDL_FreeSurface(ship.surface);
    blit_cell(sheet, 242, scene, 170 - 8, 62 - 8);       // and its shot
}

}  // namespace

bool terrain_demo(SDL_Surface* colour, const std::string& vocabulary_path, RgbImage& out) {
    TerrainVocabulary vocabulary;
    Diagnostic error;
    // An unreadable vocabulary is the only case that returns false, and out is then left as it
    // was.
    if (!terrain_read(vocabulary_path, vocabulary, error)) return false;
    std::map<std::string, std::map<std::string, int>> sets;  // set -> role -> cell
    // The map sorts sets by name, so this list keeps them in the order of the file. That order
    // decides their place in the picture and which backdrop they get.
    std::vector<std::string> order;
    for (const TerrainEntry& e : vocabulary.entries) {
        if (e.material == "deco") continue;
        if (!sets.count(e.material)) order.push_back(e.material);
        // When a set names the same role more than once, the last cell wins.
        sets[e.material][e.role] = e.cell;
    }
    const int rows = (int)(sizeof(CAVE) / sizeof(CAVE[0])), cols = 28, scale = 1;
    auto at = [&](int c, int r) -> char {
        // Beyond the top, bottom and left the cave goes on as rock, so no edges are drawn there.
        // Past the end of a line it is open, so rock in the last column gets a right edge.
        if (r < 0 || r >= rows) return '#';
        if (c < 0) return '#';
        const char* line = CAVE[r];
        if (c >= (int)std::char_traits<char>::length(line)) return '.';
        return line[c];
    };
    auto solid = [&](int c, int r) { return rocky(at(c, r)); };
    // With 12 rows a scene takes 12 * 16 + 8 = 200 pixels, and the set at index s starts at 4 +
    // 200 * s.
    const int scene_h = rows * 16 * scale + 8;
    Canvas canvas(cols * 16 * scale + 8, (int)order.size() * scene_h + 4, 60);
    SDL_Surface* scene = new_surface(cols * 16, rows * 16);
    for (size_t s = 0; s < order.size(); s++) {
        std::map<std::string, int>& roles = sets[order[s]];
        // One scene surface serves all the sets, so it has to be cleared before the next one is
        // drawn.
        SDL_FillRect(scene, nullptr, 0);
        // the far background behind the cave, kinds 0, 1, 2 in turn, with
        // its top row at grid row 2 and a wave band in background 2
        const int kind = (int)s % 3;
        static const int top_tile[3] = {294, 295, 335}, fill_tile[3] = {314, 315, 275};
        for (int r = 2; r < rows; r++)
            for (int c = 0; c < cols; c++) {
                int t = r == 2 ? top_tile[kind] : fill_tile[kind];
                // The wave band covers two rows in eight, counted from row 2. Since r > 4 leaves
                // out the first pair, the 12 rows of the cave have it at rows 10 and 11 only.
                if (kind == 2 && r > 2 && (r - 2) % 8 < 2 && r > 4) t = 319;
                blit_cell(colour, t, scene, c * 16, r * 16);
            }
        for (int r = 0; r < rows; r++) {
            for (int c = 0; c < cols; c++) {
                char ch = at(c, r);
                std::string role;
                switch (ch) {
                    case '/': role = "slope45-tl"; break;
                    case '\\': role = "slope45-tr"; break;
                    case '7': role = "slope45-bl"; break;
                    case '9': role = "slope45-br"; break;
                    case 'a': role = "slope22-tl-a"; break;
                    case 'b': role = "slope22-tl-b"; break;
                    case 'c': role = "slope22-tr-a"; break;
                    case 'd': role = "slope22-tr-b"; break;
                    case 'e': role = "slope22-bl-a"; break;
                    case 'f': role = "slope22-bl-b"; break;
                    case 'g': role = "slope22-br-a"; break;
                    case 'h': role = "slope22-br-b"; break;
                    case 'l': role = "ledge-l"; break;
                    case 'm': role = "ledge-m"; break;
                    case 'r': role = "ledge-r"; break;
                    case '.': break;
                    default: {
                        // These flags are true where the neighbour is open. Two open sides are
                        // tested before one, since an edge would otherwise claim the outer
                        // corners: the '#' at column 12, row 5 is open above and to the left and
                        // becomes corner-outer-tl, and the one beside it edge-top. Inner corners
                        // need rock on all four sides and an open diagonal, as at column 1, row 9,
                        // whose upper right neighbour is open.
                        bool n = !solid(c, r - 1), so = !solid(c, r + 1), w = !solid(c - 1, r), e = !solid(c + 1, r);
                        if (n && w) role = "corner-outer-tl";
                        else if (n && e) role = "corner-outer-tr";
                        else if (so && w) role = "corner-outer-bl";
                        else if (so && e) role = "corner-outer-br";
                        else if (n) role = "edge-top";
                        else if (so) role = "edge-bottom";
                        else if (w) role = "edge-left";
                        else if (e) role = "edge-right";
                        else if (!solid(c - 1, r - 1)) role = "corner-inner-tl";
                        else if (!solid(c + 1, r - 1)) role = "corner-inner-tr";
                        else if (!solid(c - 1, r + 1)) role = "corner-inner-bl";
                        else if (!solid(c + 1, r + 1)) role = "corner-inner-br";
                        else {
                            // Mixes the variants by position, so the picture is the same on every
                            // run: column 0 of row 0 gives 0 and full-b, column 3 gives 21 % 6 = 3
                            // and full-c, column 1 gives 1 and the plain block.
                            int pick = (c * 7 + r * 13) % 6;
                            role = pick == 0 ? "full-b" : pick == 3 ? "full-c" : "full";
                            if (!roles.count(role)) role = "full";
                        }
                    }
                }
                // A role the set does not have is passed over, and the backdrop stays visible in
                // that cell.
                if (role.empty() || !roles.count(role)) continue;
                blit_cell(colour, roles[role], scene, c * 16, r * 16);
            }
        }
        if (s == 0) populate(colour, scene);
        // Black is kept because the scene already has its real background, so no checker is needed
        // to mark the open parts.
        copy_enlarged(canvas, scene, 0, 0, cols * 16, rows * 16, 4, 4 + (int)s * scene_h, scale, true);
    }
    SDL_FreeSurface(scene);
    out = canvas.image;
    return true;
}

namespace {

// A 32x32 piece of background n with a picture put on its middle.
Frame on_backdrop(SDL_Surface* sheet, int n, Frame picture) {
    // Takes over the picture and frees its surface. Only the label lives on, in the returned
    // frame.
    SDL_Surface* s = new_surface(32, 32);
    for (int y = 0; y < 32; y += 16)
        for (int x = 0; x < 32; x += 16) blit_cell(sheet, n, s, x, y);
    SDL_SetColorKey(s, 0, 0);
    // A 24-pixel ship is set in by 4 and a 16-pixel cell by 8, while a 32-pixel turret fills the
    // piece.
    SDL_Rect at = {(Sint16)((32 - picture.surface->w) / 2), (Sint16)((32 - picture.surface->h) / 2), 0, 0};
    SDL_BlitSurface(picture.surface, nullptr, s, &at);
    SDL_FreeSurface(picture.surface);
    return {s, picture.label};
}

Row subjects_on(SDL_Surface* sheet, int backdrop) {
    Row r;
    // These nine ships fill one line of render_rows at scale 3, where a 32-pixel piece advances by
    // 104. The six pieces after them wrap to a second line.
    for (int ship = 0; ship < 3; ship++)
        for (int angle : {0, 45, 135}) r.push_back(on_backdrop(sheet, backdrop, ship_turned(sheet, ship, 2, angle)));
    r.push_back(on_backdrop(sheet, backdrop, cell(sheet, 176)));
    r.push_back(on_backdrop(sheet, backdrop, cell(sheet, 196)));
    Frame t = turret(sheet, 154, 254, 60);
    Frame smart = turret(sheet, 386, 334, 120);
    // turret() labels its picture with the aim. The base cell is put in its place to match the
    // cells around it.
    t.label = 154;
    smart.label = 386;
    r.push_back(on_backdrop(sheet, backdrop, t));
    r.push_back(on_backdrop(sheet, backdrop, smart));
    r.push_back(on_backdrop(sheet, backdrop, cell(sheet, 116)));
    r.push_back(on_backdrop(sheet, backdrop, cell(sheet, 256)));
    return r;
}

}  // namespace

RgbImage before_after(SDL_Surface* before, SDL_Surface* after) {
    std::vector<Row> rows;
    // For one backdrop the older sheet comes first, the newer one below it, and the empty row
    // draws a line before the next backdrop.
    for (int backdrop : {314, 315, 275}) {
        rows.push_back(subjects_on(before, backdrop));
        rows.push_back(subjects_on(after, backdrop));
        rows.push_back({});
    }
    return render_rows(rows, 3);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet.h"

#include "art_error.h"

// Keeps the record of who drew which cell and copies finished cell art onto the sheets. put_cell
// claims its cell before it paints, so a refused claim leaves the pixels as they were. A plain
// claim needs empty cells and an 'over' claim needs filled ones.
void SheetPair::claim(int n, int w, int h, bool over, const std::string& place) {
    if (n < 0 || n >= CELL_COUNT) throw ArtError(place + "cell " + std::to_string(n) + " is not on the sheet");
    if (w % CELL != 0 || h % CELL != 0 || w <= 0 || h <= 0)
        throw ArtError(place + "a placed picture must be whole cells");
    // Cell 19 starts at x = 304, so a picture 32 wide would end at 336, beyond the 320 of the
    // sheet, and its second cell number would fall on the next row.
    if (cell_x(n) + w > SHEET_W || cell_y(n) + h > SHEET_H)
        throw ArtError(place + "a picture at cell " + std::to_string(n) + " runs off the sheet");
    for (int dy = 0; dy < h / CELL; dy++) {
        for (int dx = 0; dx < w / CELL; dx++) {
            int c = n + dx + dy * CELLS_PER_ROW;
            std::string& o = owner[(size_t)c];
            if (!o.empty() && !over)
                throw ArtError(place + "cell " + std::to_string(c) + " is already drawn by " + o);
            if (o.empty()) {
                if (over) throw ArtError(place + "'over' on cell " + std::to_string(c) + ", which is still empty");
                // The first drawer stays the owner when others layer over it. The "?" matters
                // because an empty owner means a free cell.
                o = place.empty() ? "?" : place.substr(0, place.size() - 2);
            }
        }
    }
}

void put_cell(SheetPair& sheets, int n, const CellArt& art, const std::string& who) {
    sheets.claim(n, CELL, CELL, false, who + ": ");
    for (int y = 0; y < CELL; y++) {
        for (int x = 0; x < CELL; x++) {
            if (art.opaque[y][x]) sheets.paint(cell_x(n) + x, cell_y(n) + y, art.colour[y][x]);
            if (art.solid[y][x]) sheets.solid(cell_x(n) + x, cell_y(n) + y);
        }
    }
}

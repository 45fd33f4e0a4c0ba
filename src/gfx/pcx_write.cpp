// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/pcx_write.h"
#include "util/file_replace.h"

#include <cstdio>

namespace {

void put16(std::vector<uint8_t>& out, int v) {
    out.push_back((uint8_t)(v & 0xFF));
    out.push_back((uint8_t)((v >> 8) & 0xFF));
}

// PCX run-length code: a byte with the top two bits set is a run count, so
// such values are always written as a run, even of length 1. Runs never cross
// the end of a plane line.
void encode_line(std::vector<uint8_t>& out, const std::vector<uint8_t>& line) {
    size_t i = 0;
    while (i < line.size()) {
        uint8_t v = line[i];
        size_t run = 1;
        while (i + run < line.size() && line[i + run] == v && run < 63) run++;
        if (run > 1 || (v & 0xC0) == 0xC0) out.push_back((uint8_t)(0xC0 | run));
        out.push_back(v);
        i += run;
    }
}

}  // namespace

std::vector<uint8_t> pcx_encode(const RgbImage& image) {
    std::vector<uint8_t> out;
    const int bytes_per_line = (image.width + 1) & ~1;  // must be even
    out.push_back(10);  // manufacturer
    out.push_back(5);   // version 3.0 with palette info
    out.push_back(1);   // run-length encoding
    out.push_back(8);   // bits per pixel per plane
    put16(out, 0);
    put16(out, 0);
    put16(out, image.width - 1);
    put16(out, image.height - 1);
    put16(out, 72);
    put16(out, 72);
    out.insert(out.end(), 48, 0);  // EGA palette, unused
    out.push_back(0);              // reserved
    out.push_back(3);              // planes: R, G, B
    put16(out, bytes_per_line);
    put16(out, 1);  // colour palette
    put16(out, 0);
    put16(out, 0);
    out.insert(out.end(), 54, 0);
    std::vector<uint8_t> line((size_t)bytes_per_line);
    for (int y = 0; y < image.height; y++) {
        for (int plane = 0; plane < 3; plane++) {
            for (int x = 0; x < bytes_per_line; x++)
                line[(size_t)x] = x < image.width ? image.at(x, y)[plane] : 0;
            encode_line(out, line);
        }
    }
    return out;
}

bool pcx_write(const std::string& path, const RgbImage& image) {
    std::vector<uint8_t> bytes = pcx_encode(image);
    return replace_file_stream(
        path, [&](FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); });
}

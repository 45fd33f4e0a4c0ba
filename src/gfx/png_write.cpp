// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/png_write.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <unordered_map>

#include "util/file_replace.h"

namespace {

void append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = (std::vector<uint8_t>*)png_get_io_ptr(png);
    out->insert(out->end(), data, data + size);
}

void no_flush(png_structp) {}

// The picture's colours in the order they first appear, when there are at
// most 256 of them (tile art and map previews): each pixel then takes one
// byte instead of three, which compresses several times smaller.
bool palette_of(const RgbImage& image, std::vector<png_color>& palette, std::vector<uint8_t>& indices) {
    std::unordered_map<uint32_t, uint8_t> index_of;
    indices.resize((size_t)image.width * image.height);
    for (size_t i = 0; i < indices.size(); i++) {
        const uint8_t* p = &image.pixels[i * 3];
        uint32_t key = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
        auto found = index_of.find(key);
        if (found == index_of.end()) {
            if (palette.size() == 256) return false;
            found = index_of.emplace(key, (uint8_t)palette.size()).first;
            palette.push_back(png_color{p[0], p[1], p[2]});
        }
        indices[i] = found->second;
    }
    return true;
}

// Everything libpng touches after its setjmp lives outside that function's
// frame, so a longjmp back into it leaves nothing undefined.
bool encode_into(const RgbImage& image, const std::vector<png_color>& palette, std::vector<uint8_t>& out,
                 std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, append, no_flush);
    png_set_compression_level(png, 9);
    // A small palette packs several pixels into a byte.
    int depth = 8;
    if (!palette.empty())
        while (depth > 1 && palette.size() <= (size_t)1 << (depth / 2)) depth /= 2;
    png_set_IHDR(png, info, (png_uint_32)image.width, (png_uint_32)image.height, depth,
                 palette.empty() ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Indices are no gradient: filters only cost bytes there.
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), (int)palette.size());
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    }
    png_write_info(png, info);
    if (depth < 8) png_set_packing(png);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<uint8_t> png_encode(const RgbImage& image) {
    std::vector<uint8_t> out;
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != (size_t)image.width * image.height * 3)
        return out;
    std::vector<png_color> palette;
    std::vector<uint8_t> indices;
    if (!palette_of(image, palette, indices)) palette.clear();
    std::vector<png_bytep> rows((size_t)image.height);
    for (int y = 0; y < image.height; y++)
        rows[y] = palette.empty() ? (png_bytep)image.at(0, y) : &indices[(size_t)y * image.width];
    if (!encode_into(image, palette, out, rows)) out.clear();
    return out;
}

bool png_write(const std::string& path, const RgbImage& image) {
    std::vector<uint8_t> bytes = png_encode(image);
    if (bytes.empty()) return false;
    // Written beside the target and renamed over it: a picture is whole or absent.
    return replace_file_stream(
        path, [&](FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); });
}

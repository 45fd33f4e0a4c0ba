#include "gfx/png_write.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace {

void append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = (std::vector<uint8_t>*)png_get_io_ptr(png);
    out->insert(out->end(), data, data + size);
}

void no_flush(png_structp) {}

// Everything libpng touches after its setjmp lives outside that function's
// frame, so a longjmp back into it leaves nothing undefined.
bool encode_into(const RgbImage& image, std::vector<uint8_t>& out, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        return false;
    }
    png_set_write_fn(png, &out, append, no_flush);
    png_set_IHDR(png, info, (png_uint_32)image.width, (png_uint_32)image.height, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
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
    std::vector<png_bytep> rows((size_t)image.height);
    for (int y = 0; y < image.height; y++) rows[y] = (png_bytep)image.at(0, y);
    if (!encode_into(image, out, rows)) out.clear();
    return out;
}

bool png_write(const std::string& path, const RgbImage& image) {
    std::vector<uint8_t> bytes = png_encode(image);
    if (bytes.empty()) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0) ok = false;
    if (!ok) std::remove(path.c_str());
    return ok;
}

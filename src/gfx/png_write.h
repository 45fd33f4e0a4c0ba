// Writes pictures as PNG files with stored (uncompressed) deflate blocks:
// no compression library needed, and every reader opens them. Used by the
// contact-sheet and map-preview tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/pcx_write.h"

// CRC-32 as PNG chunks use it (polynomial 0xEDB88320); pass the previous
// result to continue a running check.
uint32_t png_crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
// Adler-32 as the zlib stream inside a PNG ends with it.
uint32_t zlib_adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

// The bytes of an 8-bit RGB PNG of the picture (empty for an empty picture).
std::vector<uint8_t> png_encode(const RgbImage& image);

// Writes the picture to path; false when the file cannot be written.
bool png_write(const std::string& path, const RgbImage& image);

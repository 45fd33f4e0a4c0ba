/*
 * Builds the whole PNG in memory, then writes it out. png_encode collects the filtered rows, wraps
 * them in a zlib stream of stored blocks and passes that to chunk, which frames it with a length
 * and a CRC.
 */
#include "png_write.h"

#include <algorithm>
#include <cstdio>

namespace {

uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    // Inverting on entry and exit lets an earlier result be passed back in to continue a checksum.
    crc = ~crc;
    for (size_t i = 0; i < n; i++) {
        crc ^= data[i];
        for (int k = 0; k < 8; k++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; i--) out.push_back((uint8_t)(v >> (8 * i)));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    put32(out, (uint32_t)body.size());
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    // The CRC covers the type and the body but not the length, hence start is taken after it.
    put32(out, crc32(&out[start], out.size() - start));
}

}  // namespace

std::vector<uint8_t> png_encode(const RgbImage& image) {
    std::vector<uint8_t> raw;  // filter byte 0, then the row
    for (int y = 0; y < image.height; y++) {
        raw.push_back(0);
        const uint8_t* row = image.at(0, y);
        raw.insert(raw.end(), row, row + (size_t)image.width * 3);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // Adler-32 of the uncompressed rows, filter bytes included; the block headers below do not
    // count.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block holds at most 65535 bytes, as its length has 16 bits. A 320 x 240 picture has
    // 230640 raw bytes and takes four blocks, the last flagged final. The pos == 0 test gives
    // empty data its one final block.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        z.push_back((uint8_t)n);
        z.push_back((uint8_t)(n >> 8));
        z.push_back((uint8_t)~n);
        z.push_back((uint8_t)(~n >> 8));
        z.insert(z.end(), raw.begin() + (long)pos, raw.begin() + (long)(pos + n));
        pos += n;
        if (n == 0) break;
    }
    put32(z, (b << 16) | a);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    put32(header, (uint32_t)image.width);
    put32(header, (uint32_t)image.height);
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

bool png_write(const std::string& path, const RgbImage& image) {
    const std::vector<uint8_t> bytes = png_encode(image);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered bytes may only reach the disk here, so a failed close counts as a failed write.
    if (std::fclose(f) != 0) ok = false;
    return ok;
}

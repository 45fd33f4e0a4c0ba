// SPDX-License-Identifier: GPL-3.0-or-later
#include "wav_write.h"
#include "util/file_replace.h"

#include <cstdio>

namespace {

// Lays out 16-bit mono samples as a WAV file in memory, then writes it through the file replacer.
// Integers are appended lowest byte first by shifting, so the result does not depend on the host's
// byte order. Bytes are only appended, so the sizes in the 44-byte header are computed before any
// sample is added.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; i++) out.push_back((uint8_t)(v >> (8 * i)));
}

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back((uint8_t)v);
    out.push_back((uint8_t)(v >> 8));
}

void tag(std::vector<uint8_t>& out, const char* four) { out.insert(out.end(), four, four + 4); }

}  // namespace

std::vector<uint8_t> wav_encode(const std::vector<int16_t>& samples, int rate) {
    const uint32_t data_bytes = (uint32_t)samples.size() * 2;
    std::vector<uint8_t> out;
    out.reserve(44 + data_bytes);
    tag(out, "RIFF");
    // Counts what follows this field: the 44 header bytes less the first 8, plus the data. Three
    // samples give 36 + 6 = 42.
    put32(out, 36 + data_bytes);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, (uint32_t)rate);
    put32(out, (uint32_t)rate * 2);  // bytes per second
    put16(out, 2);                   // bytes per frame
    put16(out, 16);                  // bits per sample
    tag(out, "data");
    put32(out, data_bytes);
    // The cast keeps the bit pattern: -2 becomes 0xFFFE and is stored as FE FF.
    for (int16_t s : samples) put16(out, (uint16_t)s);
    return out;
}

bool wav_write(const std::string& path, const std::vector<int16_t>& samples, int rate) {
    const std::vector<uint8_t> bytes = wav_encode(samples, rate);
    return replace_file_stream(
        path, [&](FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); });
}

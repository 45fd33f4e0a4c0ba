// SPDX-License-Identifier: GPL-3.0-or-later
#include "libsound/wav_write.h"
#include "util/file_replace.h"
#include "util/regular_file.h"

#include <cstdio>
#include <cstring>

namespace {

// Converts between samples and the bytes of a WAV file. Writing builds the whole file in memory
// with tag, put32 and put16, which append the low byte first whatever the host's byte order, and
// hands it to replace_file_stream. Reading loads the whole file and walks its chunks; the fmt
// chunk has to come before the data chunk, because it supplies the channel count and sample width
// needed for decoding.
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
    // Counts what follows this field: the 44 header bytes less the first 8, plus the data. Two
    // samples give 40.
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
    for (int16_t s : samples) put16(out, (uint16_t)s);
    return out;
}

bool wav_write(const std::string& path, const std::vector<int16_t>& samples, int rate) {
    const std::vector<uint8_t> bytes = wav_encode(samples, rate);
    return replace_file_stream(
        path, [&](FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); });
}

bool wav_read(const std::string& path, std::vector<double>& samples, int& rate, std::string& error) {
    FILE* f = open_regular_file(path.c_str());
    if (f == nullptr) {
        error = std::string("cannot be read: ") + file_error_text(errno);
        return false;
    }
    std::vector<uint8_t> b;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) b.insert(b.end(), buffer, buffer + n);
    std::fclose(f);
    // Neither reader checks bounds; callers make sure the bytes are there first.
    auto u32 = [&](size_t at) {
        return (uint32_t)b[at] | (uint32_t)b[at + 1] << 8 | (uint32_t)b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
    };
    auto u16 = [&](size_t at) { return (uint16_t)(b[at] | b[at + 1] << 8); };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return false;
    }
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = u32(at + 4);
        const size_t body = at + 8;
        // Written as a subtraction so that a huge size cannot wrap the sum; the loop condition
        // keeps body within b.size().
        if (size > b.size() - body) break;
        if (std::memcmp(&b[at], "fmt ", 4) == 0 && size >= 16) {
            channels = u16(body + 2);
            // Set as soon as it is read, so rate may have changed even when the call then fails,
            // while samples is cleared only once the data can be decoded.
            rate = (int)u32(body + 4);
            bits = u16(body + 14);
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            if (channels < 1 || bits != 16) break;
            samples.clear();
            // Steps by whole frames; an incomplete one at the end is dropped.
            for (size_t i = body; i + 2 * (size_t)channels <= body + size; i += 2 * (size_t)channels) {
                double sum = 0.0;
                // The cast restores the sign, so 0xFFFF counts as -1.
                for (int c = 0; c < channels; c++) sum += (int16_t)u16(i + 2 * (size_t)c) / 32768.0;
                samples.push_back(sum / channels);
            }
            return true;
        }
        // Chunks are padded to even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1);
    }
    error = "not a 16-bit PCM WAV file";
    return false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The two readers of "%i" numbers: the scanner of text and the reader of
// map files. Neither may read past its input or overflow.
#include <cstdint>
#include <cstdio>
#include <string>

#include "util/int_scan.h"
#include "world/number_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text((const char*)data, size);
    IntScanner in(text);
    for (int i = 0; i < 4096; i++) {
        int value;
        std::string word;
        size_t before = in.position();
        if (!in.next(value) && !in.next_word(word)) break;
        if (in.position() <= before || in.position() > text.size()) __builtin_trap();
    }
    in.at_end();
    if (size == 0) return 0;
    FILE* f = fmemopen((void*)data, size, "rb");
    if (f == nullptr) return 0;
    NumberReader reader(f);
    long long n;
    for (int i = 0; i < 4096 && reader.read(n); i++)
        if (n > NumberReader::HUGE_VALUE || n < -NumberReader::HUGE_VALUE) __builtin_trap();
    std::fclose(f);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/int_scan.h"

#include <cctype>

namespace {
// Walks a text held in memory with one position shared by number and word reads. Numbers go
// through scan_int by way of a TextSource adapter.
bool is_space(char c) { return std::isspace((unsigned char)c) != 0; }

// The text from a position on, for scan_int.
struct TextSource {
    const std::string& text;
    size_t pos;
    int peek(size_t ahead) const {
        // The unsigned cast keeps a byte of 0xFF from looking like EOF.
        return pos + ahead < text.size() ? (unsigned char)text[pos + ahead] : EOF;
    }
    void skip(size_t count) { pos += count; }
};
}  // namespace

void IntScanner::skip_space() {
    while (pos_ < text_.size() && is_space(text_[pos_])) pos_++;
}

bool IntScanner::at_end() {
    skip_space();
    return pos_ >= text_.size();
}

bool IntScanner::next(int& out) {
    // Scans with a copy of the position; pos_ moves only on success.
    TextSource in{text_, pos_};
    long long value;
    if (!scan_int(in, IntRule::EXACT, value)) return false;
    out = (int)value;
    pos_ = in.pos;
    return true;
}

bool IntScanner::next_word(std::string& out, size_t max_len) {
    skip_space();
    if (pos_ >= text_.size()) return false;
    // A word longer than max_len is split, and the next call returns its remainder.
    size_t p = pos_;
    while (p < text_.size() && !is_space(text_[p]) && p - pos_ < max_len) p++;
    out.assign(text_, pos_, p - pos_);
    pos_ = p;
    return true;
}

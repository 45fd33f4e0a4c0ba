#include "util/int_scan.h"

#include <cctype>
#include <climits>

namespace {
bool is_space(char c) { return std::isspace((unsigned char)c) != 0; }

int digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}
}  // namespace

void IntScanner::skip_space() {
    while (pos_ < text_.size() && is_space(text_[pos_])) pos_++;
}

bool IntScanner::at_end() {
    skip_space();
    return pos_ >= text_.size();
}

bool IntScanner::next(int& out) {
    size_t start = pos_;
    skip_space();
    size_t p = pos_;
    bool negative = false;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) {
        negative = text_[p] == '-';
        p++;
    }
    int base = 10;
    if (p < text_.size() && text_[p] == '0') {
        if (p + 2 < text_.size() && (text_[p + 1] == 'x' || text_[p + 1] == 'X') &&
            digit_value(text_[p + 2]) < 16) {
            base = 16;
            p += 2;
        } else {
            base = 8;
        }
    }
    long long value = 0;
    size_t digits = 0;
    while (p < text_.size() && digit_value(text_[p]) < base) {
        value = value * base + digit_value(text_[p]);
        if (value > (long long)INT_MAX + 1) {
            pos_ = start;
            return false;
        }
        p++;
        digits++;
    }
    if (digits == 0) {
        pos_ = start;
        return false;
    }
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) {
        pos_ = start;
        return false;
    }
    out = (int)value;
    pos_ = p;
    return true;
}

bool IntScanner::next_word(std::string& out, size_t max_len) {
    skip_space();
    if (pos_ >= text_.size()) return false;
    size_t p = pos_;
    while (p < text_.size() && !is_space(text_[p]) && p - pos_ < max_len) p++;
    out.assign(text_, pos_, p - pos_);
    pos_ = p;
    return true;
}

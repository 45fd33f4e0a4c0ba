// Reading integers from the game's text files the way "%i" does: white space
// skipped, optional sign, 0x for hexadecimal, a leading 0 for octal ("010" is
// 8, and "08" reads as 0 followed by 8). Unlike "%i", a value that does not
// fit an int is reported as a failure instead of being undefined.
#pragma once

#include <cstddef>
#include <string>

class IntScanner {
public:
    explicit IntScanner(const std::string& text) : text_(text) {}

    // Reads the next integer; false (position unchanged) when none can be read
    // or it does not fit an int.
    bool next(int& out);
    // Reads the next white-space separated word of at most max_len bytes.
    bool next_word(std::string& out, size_t max_len = 255);
    // True when only white space remains.
    bool at_end();

    size_t position() const { return pos_; }
    void set_position(size_t p) { pos_ = p; }
    const std::string& text() const { return text_; }

private:
    void skip_space();
    std::string text_;
    size_t pos_ = 0;
};

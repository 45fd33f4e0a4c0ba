// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/diagnostic.h"

#include <cerrno>
#include <cstring>

#include "packs/pack_files.h"

// Reads text files and turns places in them into messages for people, with lines and columns
// counted from 1; a column is printed only when there is a line too.
std::string diagnostic_text(const Diagnostic& d) {
    std::string out = d.file.empty() ? std::string("map") : d.file;
    if (d.line > 0) {
        out += ":" + std::to_string(d.line);
        if (d.column > 0) out += ":" + std::to_string(d.column);
    }
    return out + ": " + d.message;
}

bool source_file_read(const std::string& path, std::string& text, Diagnostic& error) {
    if (read_file_bytes(path, text)) return true;
    error = Diagnostic{path, 0, 0, std::string("cannot read the file: ") + std::strerror(errno)};
    return false;
}

std::vector<TextLine> text_lines(const std::string& text) {
    std::vector<TextLine> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Without a final newline this steps past the end and stops the loop; "a" and "a\n" both
        // give one line.
        start = end + 1;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        lines.push_back(TextLine{(int)lines.size() + 1, line});
    }
    return lines;
}

void text_position(const std::string& text, size_t offset, int& line, int& column) {
    line = 1;
    column = 1;
    for (size_t i = 0; i < offset && i < text.size(); i++) {
        if (text[i] == '\n') {
            line++;
            column = 1;
        } else {
            column++;
        }
    }
}

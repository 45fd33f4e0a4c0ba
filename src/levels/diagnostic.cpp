#include "levels/diagnostic.h"

std::string diagnostic_text(const Diagnostic& d) {
    std::string out = d.file.empty() ? std::string("map") : d.file;
    if (d.line > 0) {
        out += ":" + std::to_string(d.line);
        if (d.column > 0) out += ":" + std::to_string(d.column);
    }
    return out + ": " + d.message;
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

#include "levels/picture_file.h"

#include <cerrno>
#include <cstring>

bool picture_write(const std::string& path, const RgbImage& picture, Diagnostic& error) {
    if (pcx_write(path, picture)) return true;
    error = Diagnostic{path, 0, 0, std::string("cannot write the picture: ") + std::strerror(errno)};
    return false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "gfx/png_write.h"

namespace {
// Turns a surface into an enlarged PNG and stores it under the first free number. screenshot_take
// checks the folder, encodes the whole picture in memory, then claims a name and writes; each
// failure goes through fail, which reports it and gives the empty path to return.
constexpr int MAX_SHOTS = 10000;

std::string fail(const std::string& what, int error) {
    std::fprintf(stderr, "vexorb: cannot save a screenshot: %s: %s\n", what.c_str(), std::strerror(error));
    return std::string();
}

// Writes all of bytes; false with errno set.
bool write_all(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than offered, so the loop goes on from where it stopped.
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += (size_t)n;
    }
    // On disk before the screen says the shot was taken.
    return fsync(fd) == 0;
}
}  // namespace

RgbImage screenshot_image(SDL_Surface* picture, int factor) {
    if (picture == nullptr || factor < 1) return RgbImage();
    RgbImage image(picture->w * factor, picture->h * factor);
    if (SDL_MUSTLOCK(picture)) SDL_LockSurface(picture);
    int bpp = picture->format->BytesPerPixel;
    for (int y = 0; y < picture->h; y++) {
        const Uint8* row = (const Uint8*)picture->pixels + y * picture->pitch;
        for (int x = 0; x < picture->w; x++) {
            Uint32 v = 0;
            // Only the pixel's own bytes are copied, so a 2- or 3-byte format does not read into
            // its neighbour or past the row.
            std::memcpy(&v, row + x * bpp, bpp <= 4 ? bpp : 4);
            Uint8 r, g, b;
            SDL_GetRGB(v, picture->format, &r, &g, &b);
            // With factor 3, the pixel at x 2, y 1 fills columns 6 to 8 of rows 3 to 5.
            for (int j = 0; j < factor; j++)
                for (int i = 0; i < factor; i++) image.set(x * factor + i, y * factor + j, r, g, b);
        }
    }
    if (SDL_MUSTLOCK(picture)) SDL_UnlockSurface(picture);
    return image;
}

std::string screenshot_take(SDL_Surface* picture, int factor, const std::string& folder) {
    // EEXIST does not tell a folder from a file of that name, so stat settles it below.
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return fail(folder, errno);
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return fail(folder, errno);
    if (!S_ISDIR(st.st_mode)) return fail(folder, ENOTDIR);
    std::vector<uint8_t> bytes = png_encode(screenshot_image(picture, factor));
    // Checked before a name is claimed, so a picture that cannot be encoded leaves no empty file
    // behind.
    if (bytes.empty()) return fail("the picture", EINVAL);
    for (int n = 0; n < MAX_SHOTS; n++) {
        char name[32];
        std::snprintf(name, sizeof name, "/shot%04d.png", n);
        std::string path = folder + name;
        // O_EXCL makes the test for a free name and its creation one step, so a file that appears
        // meanwhile is not overwritten.
        int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return fail(path, errno);
        }
        bool ok = write_all(fd, bytes);
        // Saved before close, which may change errno.
        int error = errno;
        if (close(fd) != 0 && ok) {
            ok = false;
            error = errno;
        }
        if (!ok) {
            // A half-written shot is removed, which also frees its number.
            unlink(path.c_str());
            return fail(path, error);
        }
        return path;
    }
    return fail(folder, EEXIST);
}

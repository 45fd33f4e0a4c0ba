// SPDX-License-Identifier: GPL-3.0-or-later
// vexorb-replay video: the flight as an animated WebP or GIF.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "replay/replay_export.h"
#include "replay_commands.h"
#include "replay_open.h"
#include "util/file_replace.h"

namespace {

// Plays a replay as a film, encodes it and writes the result as one output file. The output path
// is checked first, then the replay is opened, the game folder entered and the export worked in
// slices; the finished bytes are written only at the end. The working directory changes midway, so
// whatever depends on a relative replay path has to happen before that. Each failure in the
// command goes through one helper that gives exit status 1.
int fail(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), reason.c_str());
    return 1;
}

// Before the long work: an output that exists must be a plain file, and
// its folder must take a new file.
bool output_writable(const std::string& out, std::string& reason) {
    struct stat st;
    if (stat(out.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        reason = "exists and is not a regular file, so it is not replaced";
        return false;
    }
    // "/a/b.webp" gives "/a", "/b.webp" gives "/" and a bare "b.webp" gives "."; without the
    // middle case the folder name would come out empty.
    size_t slash = out.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : out.substr(0, slash));
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        reason = "cannot be written: its folder " + folder + " does not exist";
        return false;
    }
    if (access(folder.c_str(), W_OK) != 0) {
        reason = "cannot be written: " + std::string(std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace

int replay_video(const std::string& path, const std::string& out, const ExportSettings& settings,
                 const std::string& game_dir) {
    std::string reason;
    if (!output_writable(out, reason)) return fail(out, reason);
    int ship = 0, total = 0;
    char map_name[REPLAY_MAP_NAME_SIZE];
    // Fetches total, which the export takes below. It must run before chdir, as a relative path
    // would no longer lead to the replay.
    read_replay_info(path.c_str(), ship, total, map_name);
    ReplayHeader header;
    FILE* file = replay_open_checked(path, header, reason);
    if (file == nullptr) return fail(path, reason);
    if (!game_dir.empty() && chdir(game_dir.c_str()) != 0) {
        std::fclose(file);
        return fail(path, "cannot enter the game folder " + game_dir);
    }
    std::unique_ptr<ReplayFilm> film(new ReplayFilm(file, header, catch_hint_of_this_folder()));
    if (!film->ok()) return fail(path, film->error() + " in the game folder " + game_dir);
    ReplayExport video(std::move(film), settings, total);
    bool terminal = isatty(STDERR_FILENO);
    int shown = -1;
    while (video.work(50)) {
        // The cast cuts downwards, so 0.479 shows as 47%. The line is redrawn only when the whole
        // number changes, and shown starts at -1 so that 0% is printed too.
        int percent = (int)(video.progress() * 100);
        if (terminal && percent != shown) {
            std::fprintf(stderr, "\r%s: %d%%", out.c_str(), percent);
            shown = percent;
        }
    }
    // Returns to the line start and erases the progress text, so the next message does not run
    // into it.
    if (terminal) std::fprintf(stderr, "\r\033[K");
    std::vector<uint8_t> bytes = video.finish();
    if (bytes.empty()) return fail(path, video.error());
    std::string failed;
    bool written = replace_file_stream(
        out, [&](FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); }, "wb",
        &failed);
    if (!written) return fail(failed.empty() ? out : failed, std::string("cannot write: ") + std::strerror(errno));
    std::printf("%s: %d frames, %zu bytes\n", out.c_str(), video.frames_added(), bytes.size());
    return 0;
}

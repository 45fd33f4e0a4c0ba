// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay_commands.h"

#include <sys/stat.h>
#include <cerrno>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>

#include "gfx/font.h"
#include "gfx/png_write.h"
#include "play/game.h"
#include "replay/replay_film.h"
#include "replay/replay_time.h"
#include "shell/options.h"
#include "util/regular_file.h"
#include "replay_open.h"
#include "shell/globals.h"
#include "util/file_replace.h"
#include "util/regular_file.h"

namespace {

// Reports on recorded flights, plays them again against the present game, or writes them out as
// pictures. The report only reads the key records, while verifying and fingerprinting build a Game
// of the replay's level and let ReplayCheck drive it to the end; the pictures come from a
// ReplayFilm. A replay is opened before the process enters the game folder, and from then on
// relative paths, such as those of maps and graphics, are looked up there. The commands return 0
// on success and 1 once the failure has been written to stderr.
const char* const key_names[6] = {"thrust", "retro", "left", "right", "fire", "attractor"};

int* const* flight_keys() {
    // The order must match key_names, as replay_info pairs the two by index. Addresses are kept,
    // not values, because the array is filled only once while the key settings may change later.
    static int* const keys[6] = {&key_thrust, &key_antithrust, &key_left, &key_right, &key_fire, &key_attractor};
    return keys;
}

// Hands back the failing exit status, so a command can report and leave in one return statement.
int fail(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), reason.c_str());
    return 1;
}

// Gives a prefix that a file name can follow directly: "game" and "game/" both become "game/", and
// an empty name means the current folder.
std::string folder(const std::string& dir) {
    if (dir.empty()) return "./";
    return dir.back() == '/' ? dir : dir + "/";
}

// A Game of the replay's level, built inside the game folder, which the
// process enters for good (the replay file is open by then; the picture
// folder is made absolute by the caller).
class LevelPlay {
public:
    // Null after any failure in the constructor, with the reason in error, so callers must test it
    // before use.
    std::unique_ptr<Game> game;
    std::string error;

    LevelPlay(const std::string& game_dir, const ReplayHeader& header) {
        if (!game_dir.empty() && chdir(game_dir.c_str()) != 0) {
            error = "cannot enter the game folder " + game_dir;
            return;
        }
        struct stat st;
        std::string map = std::string("maps/") + header.map_name;
        // Looked at before the Game is built, so that a missing map, or a folder of that name,
        // gets a message naming the map. The path is relative and needs the chdir above.
        if (stat(map.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
            error = "cannot read the map " + map + " in the game folder " + (game_dir.empty() ? "." : game_dir);
            return;
        }
        game.reset(new Game("graphics/", "sound/", "maps/", header.fuel, header.map_name, header.ship));
        // A Game that could not load is dropped again, which keeps a non-null game meaning a
        // usable one.
        if (!game->is_valid()) {
            const char* missing = missing_tile_sheet("graphics/");
            error = std::string("cannot load ") + (missing != nullptr ? missing : "the tile sheets");
            game.reset();
        }
    }
};

// A replay opened at its first record with the Game of its level; the file
// is closed when it goes.
struct ReplayLevel {
    FILE* file = nullptr;
    // Being a unique_ptr, it also keeps the struct from being copied, so the file cannot be closed
    // twice.
    std::unique_ptr<LevelPlay> play;
    ~ReplayLevel() {
        if (file != nullptr) std::fclose(file);
    }
};

// Opens path and makes its level in game_dir; false once the failure has
// been said on stderr.
bool open_replay_level(const std::string& path, const std::string& game_dir, ReplayLevel& out) {
    ReplayHeader header;
    std::string reason;
    // Stored in out at once: if the level then fails, the caller's ReplayLevel still closes the
    // file.
    out.file = replay_open_checked(path, header, reason);
    if (out.file == nullptr) {
        fail(path, reason);
        return false;
    }
    out.play.reset(new LevelPlay(game_dir, header));
    if (!out.play->game) {
        fail(path, out.play->error);
        return false;
    }
    return true;
}

}  // namespace

// Reads options.cfg from the current folder, so replay_frames calls it only after entering the
// game folder. When the file is missing or does not parse, the default of Options counts.
bool catch_hint_of_this_folder() {
    Options read;
    std::string text;
    if (read_regular_file("options.cfg", text) && options_parse(text, read) == OPTIONS_READ) return read.hints;
    return Options().hints;
}

// Each line holds map, ship and frames, and the first that matches with a positive count wins.
// Lines that do not read that way are skipped. The answer is -1 when the file or a match is
// missing, so callers test for more than 0.
int par_frames(const std::string& game_dir, const std::string& map_file, int ship) {
    std::string whole;
    if (!read_regular_file(folder(game_dir) + "proofs/par.txt", whole)) return -1;
    std::istringstream in(whole);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string map;
        int s = -1, frames = -1;
        if (words >> map >> s >> frames && map == map_file && s == ship && frames > 0) return frames;
    }
    return -1;
}

int replay_info(const std::string& path, const std::string& game_dir) {
    ReplayHeader header;
    std::string reason;
    FILE* file = replay_open_checked(path, header, reason);
    if (file == nullptr) return fail(path, reason);
    // The records up to the first with a result, counted as the game counts
    // them: the end of the file is one more with result -1.
    int held[6] = {};
    int frames = 0, result = 0;
    Uint8 keys[KEY_COUNT];
    while (result == 0) {
        result = replay_read_frame(file, keys);
        frames++;
        // Each flight key variable is an index into keys. The comparison adds 0 or 1, so a key
        // down in 40 records ends at 40, whatever non-zero value marks it.
        for (int k = 0; k < 6; k++) held[k] += keys[*flight_keys()[k]] != 0;
    }
    std::fclose(file);

    std::printf("map     %s\n", header.map_name);
    std::printf("ship    %d\n", header.ship);
    std::printf("fuel    %d\n", header.fuel);
    std::printf("frames  %d\n", frames);
    std::string time = format_replay_time(frames);
    int par = par_frames(game_dir, header.map_name, header.ship);
    if (par > 0) time += "  par " + format_replay_time(par);
    std::printf("time    %s\n", time.c_str());
    std::printf("result  %d (%s)\n", result, replay_result_name(result));
    std::printf("keys   ");
    for (int k = 0; k < 6; k++) std::printf(" %s %d", key_names[k], held[k]);
    std::printf("\n");
    return 0;
}

// Swaps a final ".rpl" for the suffix and otherwise appends the suffix to the whole name. A name
// that is nothing but ".rpl" is left whole, so the stem is never empty for it.
std::string fingerprints_beside(const std::string& replay) {
    std::string stem = replay.size() > 4 && replay.compare(replay.size() - 4, 4, ".rpl") == 0
                           ? replay.substr(0, replay.size() - 4)
                           : replay;
    return stem + FINGERPRINTS_SUFFIX;
}

int replay_verify(const std::string& path, const std::string& game_dir,
                  const std::string& fingerprints_path) {
    // The fingerprints given, or those beside the replay (the shipped proofs and demos).
    std::string prints_path = fingerprints_path;
    // Finding no file beside the replay is no error: the replay is then checked without prints.
    // This lookup has to come before the game folder is entered, as path may be relative.
    struct stat st;
    if (prints_path.empty() && stat(fingerprints_beside(path).c_str(), &st) == 0)
        prints_path = fingerprints_beside(path);
    // Key 0 is set apart for the digest of the replay file; it is no play state.
    Fingerprints prints;
    std::string why;
    if (!prints_path.empty() && !fingerprints_read(prints_path, prints, why)) return fail(path, why);
    // Said after the play, so that a changed replay still names its first differing frame.
    const std::string other_replay = prints.count(0) != 0 && prints[0] != replay_file_digest(path)
                                         ? "not the replay its fingerprints " + prints_path +
                                               " were made from (flown again? make fingerprints)"
                                         : "";
    ReplayLevel level;
    if (!open_replay_level(path, game_dir, level)) return 1;
    // Declared after level, so it is destroyed first, while the file and the Game it was given
    // still exist. A null pointer means there are no prints to compare with.
    ReplayCheck check(level.file, *level.play->game, prints_path.empty() ? nullptr : &prints);
    // Repeats until play returns true, so the number passed does not limit the length of the whole
    // replay.
    while (!check.play(1 << 16)) {
    }
    if (!check.passed()) return fail(path, check.why() + (other_replay.empty() ? "" : "; " + other_replay));
    // A play that passes still fails here when the prints were made from another replay file.
    if (!other_replay.empty()) return fail(path, other_replay);
    std::printf("%s: verified: result %d (%s) on frame %d (%s)%s\n", path.c_str(), check.result(),
                replay_result_name(check.result()), check.frame(), format_replay_time(check.frame()).c_str(),
                prints_path.empty() ? "" : ", the play state as its fingerprints say at every step");
    return 0;
}

int replay_fingerprint(const std::string& path, const std::string& out, const std::string& game_dir) {
    // Asked before the level is loaded and played, so an output that cannot be written is reported
    // without that wait.
    if (!output_writable("vexorb-replay", out)) return 1;
    ReplayLevel level;
    if (!open_replay_level(path, game_dir, level)) return 1;
    Fingerprints prints;
    prints[0] = replay_file_digest(path);
    // Here nothing is compared with older prints; the check fills prints while it plays.
    ReplayCheck check(level.file, *level.play->game, nullptr, &prints);
    while (!check.play(1 << 16)) {
    }
    // Prints are written only for a replay that reached its recorded end.
    if (!check.passed()) return fail(path, check.why());
    const std::string text = fingerprints_text(prints);
    if (!replace_file_stream(
            out, [&](FILE* f) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); }))
        return fail(out, std::string("cannot write the fingerprints: ") + file_error_text(errno));
    std::printf("%s: %zu fingerprints of %d frames in %s\n", path.c_str(), prints.size(), check.frame(),
                out.c_str());
    return 0;
}

int replay_frames(const std::string& path, const std::string& out_dir, int every, const std::string& game_dir) {
    ReplayHeader header;
    std::string reason;
    FILE* file = replay_open_checked(path, header, reason);
    if (file == nullptr) return fail(path, reason);
    // The folder is made when missing, with its parents, as mkdir -p does.
    for (size_t slash = out_dir.find('/', 1); slash != std::string::npos;
         slash = out_dir.find('/', slash + 1))
        mkdir(out_dir.substr(0, slash).c_str(), 0755);
    // The results of mkdir are not looked at, since it also fails for a folder that exists
    // already; the stat below decides. For "/a/b/c" the loop makes /a and /a/b, and this call the
    // last one.
    mkdir(out_dir.c_str(), 0755);
    struct stat st;
    if (stat(out_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fclose(file);
        return fail(out_dir, "not a folder to write pictures into");
    }
    // Comes after the folder is made, but before the pictures are written, so out_dir has to be
    // absolute.
    if (!game_dir.empty() && chdir(game_dir.c_str()) != 0) {
        std::fclose(file);
        return fail(path, "cannot enter the game folder " + game_dir);
    }
    // The replay screen's view, as the video command films it.
    ReplayFilm film(file, header, catch_hint_of_this_folder());
    if (!film.ok()) return fail(path, film.error() + " in the game folder " + (game_dir.empty() ? "." : game_dir));
    int written = 0, recorded = 0;
    std::string error;
    while (recorded == 0) {
        recorded = film.step();
        // The records ran out without a result, so there is no closing frame to picture.
        if (recorded == -1) break;
        // The frame that carries the result is pictured even off the beat: with every at 100 and
        // the result on frame 250, pictures are written for 100, 200 and 250.
        if (film.frame() % every != 0 && recorded == 0) continue;
        SDL_Surface* view = film.picture();
        RgbImage picture(320, 240);
        for (int y = 0; y < 240; y++) {
            // Rows lie pitch bytes apart, which can be more than 320 pixels take, so the step is
            // made in bytes before the cast. Red, green and blue are then taken from the low 24
            // bits: 0xFF8040 gives 255, 128 and 64.
            const Uint32* row = (const Uint32*)((const Uint8*)view->pixels + y * view->pitch);
            for (int x = 0; x < 320; x++) picture.set(x, y, (row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF);
        }
        char name[32];
        // The leading zeros keep the pictures in flight order when sorted by name: frame 36
        // becomes frame00036.png.
        std::snprintf(name, sizeof name, "/frame%05d.png", film.frame());
        // The first picture that cannot be written ends the loop, and the message is given after
        // it.
        if (!png_write(out_dir + name, picture)) {
            error = "cannot write " + out_dir + name;
            break;
        }
        written++;
    }
    int frame = film.frame();
    if (!error.empty()) return fail(path, error);
    std::printf("%s: %d pictures of %d frames in %s\n", path.c_str(), written, frame, out_dir.c_str());
    return 0;
}

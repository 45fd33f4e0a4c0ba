// SPDX-License-Identifier: GPL-3.0-or-later
// The golden check of replays: plays each replay headless and prints a
// fingerprint of the whole play state after every step, then where and how
// the play ended. Two builds of the game (other compilers, other
// optimisation) must print the same lines for the same replays, and every
// play must end with the recorded result on the recorded frame.
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "play/game.h"
#include "play/play_digest.h"
#include "replay/replay_file.h"
#include "replay/session.h"
#include "shell/globals.h"
#include "util/absolute_path.h"
#include "util/command_line.h"

namespace {

std::string game_dir;  // --game
const CommandLine tool_line{
    "vexorb-golden",
    "usage: vexorb-golden [--game DIR] REPLAY...\n",
    "Plays every replay headless inside the game's run-time folder DIR (default: the\n"
    "current folder) and prints, per replay, a fingerprint of the play state after\n"
    "every step and the frame and result it ended with. Exits 1 when a replay does\n"
    "not end with its recorded result on its recorded frame, 2 when one cannot be\n"
    "read.\n",
    {{"game", 0, &game_dir, nullptr}},
    ""};

// 0 when the play ends as recorded, 1 when it does not, 2 when the file
// cannot be played at all.
int check(const std::string& path, const std::string& shown_name) {
    if (!playback_open(path.c_str())) {
        std::fprintf(stderr, "vexorb-golden: %s: not a replay this game can play\n", path.c_str());
        return 2;
    }
    std::printf("replay %s\n", shown_name.c_str());
    Uint8 keys[KEY_COUNT];
    int frame = 0;
    int recorded = 0;
    CycleResult played = CYCLE_CONTINUE;
    while (recorded == 0) {
        recorded = replay_read_frame(replay_file, keys);
        if (recorded == -1) break;  // the file ended before a result
        played = current_game->cycle(keys);
        frame++;
        std::printf("%d %016" PRIx64 "\n", frame, play_state_digest(*current_game));
        if (played != CYCLE_CONTINUE && recorded == 0) break;
    }
    session_end();
    std::printf("end frame %d recorded %d played %d\n", frame, recorded, (int)played);
    if (recorded == (int)played && recorded != 0) return 0;
    std::fprintf(stderr, "vexorb-golden: %s: frame %d: recorded result %d, played %d\n", shown_name.c_str(),
                 frame, recorded, (int)played);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> replays;
    if (int read = command_line_read(tool_line, argc, argv, replays); read != COMMAND_GO_ON) return read;
    if (replays.empty()) return command_line_error(tool_line, "missing REPLAY");
    std::vector<std::string> paths;
    for (const std::string& r : replays) paths.push_back(absolute_path(r));
    if (!game_dir.empty() && chdir(game_dir.c_str()) != 0) {
        std::fprintf(stderr, "vexorb-golden: cannot enter the game folder %s\n", game_dir.c_str());
        return 2;
    }
    reset_globals();
    int status = 0;
    for (size_t i = 0; i < paths.size(); i++) {
        // The name as given, so that two builds' outputs compare line by line.
        int s = check(paths[i], replays[i]);
        if (s > status) status = s;
    }
    return status;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_arguments.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "util/command_line.h"
#include "util/decimal_word.h"

// Turns argv into a GameArguments and applies it in stages. game_arguments_read does the checks
// that need no files, so it can run before the game folder is entered; game_arguments_pack_found
// then looks for the pack on a path relative to that folder, and game_arguments_apply_display lays
// the display options over the configured mode. One option table, built by game_line, serves the
// parser, the error lines and the word list.
const char* const GAME_USAGE =
    "usage: vexorb [--window | --fullscreen] [--scale N] [--pack NAME.lp]\n"
    "       vexorb --help | --version\n";

namespace {

const char* const ABOUT =
    "Fly a small ship under gravity through tile caves, catch the ball with the\n"
    "attractor beam and tow it out through the top of the cave.\n"
    "\n"
    "  -w, --window        play in a window this time\n"
    "  -f, --fullscreen    play full screen this time\n"
    "  -s, --scale N       the window this time 320x240 times N (1 to 4); without\n"
    "                      --fullscreen it also means a window\n"
    "  -p, --pack NAME.lp  start with the level pack NAME.lp of maps/\n"
    "  -h, --help          show this help and end\n"
    "      --version       show the versions of the game and of SDL and end\n"
    "\n"
    "The display options leave vexorb.cfg as it is; Alt+Return, Alt+1..Alt+4 and\n"
    "the options screen (O in the main menu) change the display and keep it.\n"
    "See vexorb(6) for the keys and the files.\n";

std::string version_text(const SDL_version* v) {
    return std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch);
}

// A bare file name of maps/, as the pack screen lists them.
bool bare_pack_name(const std::string& name) {
    // The length test comes first because size() - 3 would wrap round for a shorter name. ".lp"
    // alone fails, "a.lp" passes, and without '/' the path built from the name stays directly
    // inside maps/.
    return name.size() > 3 && name.size() < 64 && name.compare(name.size() - 3, 3, ".lp") == 0 &&
           name.find('/') == std::string::npos && name[0] != '.' && name[0] != '-';
}

// The table keeps the four pointers, so the caller's variables must outlive the returned line.
// Callers that need only the usage or the option names pass dummies.
CommandLine game_line(std::string* scale, std::string* pack, bool* window, bool* full) {
    CommandLine line{"vexorb", GAME_USAGE, ABOUT, {}, ""};
    line.options = {{"window", 'w', nullptr, window},
                    {"fullscreen", 'f', nullptr, full},
                    {"scale", 's', scale, nullptr},
                    {"pack", 'p', pack, nullptr}};
    return line;
}

}  // namespace

int game_arguments_read(int argc, char** argv, GameArguments& out) {
    std::string scale, pack;
    // Cleared before the line takes pointers to its two flags, so nothing from an earlier read
    // survives.
    out = GameArguments();
    CommandLine line = game_line(&scale, &pack, &out.window, &out.fullscreen);
    line.version_text = std::string("vexorb ") + game_version() + "\n" + "SDL " +
                        version_text(SDL_Linked_Version()) + ", SDL_image " +
                        version_text(IMG_Linked_Version()) + ", SDL_mixer " +
                        version_text(Mix_Linked_Version()) + "\n";
    std::vector<std::string> plain;
    int status = command_line_read(line, argc, argv, plain);
    if (status != COMMAND_GO_ON) return status;
    if (!plain.empty()) return command_line_error(line, "unexpected argument '" + plain[0] + "'");
    if (out.window && out.fullscreen)
        return command_line_error(line, "--window and --fullscreen exclude each other");
    // Zero lies outside the accepted range, so out.scale == 0 can go on meaning that no scale was
    // given.
    if (!scale.empty() && !decimal_word(scale, 1, 4, out.scale, DecimalSign::NONE))
        return command_line_error(line, "--scale '" + scale + "' is not a window size from 1 to 4");
    if (!pack.empty() && !bare_pack_name(pack))
        return command_line_error(line, "--pack '" + pack + "' is not the name of a pack in maps/ (NAME.lp)");
    // Stored only after the check: out.pack is either empty or a bare name.
    out.pack = pack;
    return COMMAND_GO_ON;
}

std::vector<std::string> game_option_words() {
    std::string scale, pack;
    bool w = false, f = false;
    // These three are not in the table of game_line, so they are listed by hand.
    std::vector<std::string> words = {"--help", "-h", "--version"};
    for (const CommandOption& o : game_line(&scale, &pack, &w, &f).options) {
        words.push_back(std::string("--") + o.name);
        if (o.letter != 0) words.push_back(std::string("-") + o.letter);
    }
    return words;
}

bool game_arguments_pack_found(const GameArguments& args) {
    if (args.pack.empty()) return true;
    struct stat st;
    std::string path = "maps/" + args.pack;
    // A folder named like a pack is refused too.
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return true;
    std::string scale, pack;
    bool w = false, f = false;
    // The status is dropped here; vexorb_main turns the false into exit status 2.
    command_line_error(game_line(&scale, &pack, &w, &f), "--pack '" + args.pack + "': there is no " + path);
    return false;
}

void game_arguments_apply_display(const GameArguments& args, bool& fullscreen_flag, int& scale) {
    if (args.scale != 0) scale = args.scale;
    // Tested before the scale: --scale 3 alone gives a window, while --fullscreen --scale 3 stays
    // full screen with the scale set to 3.
    if (args.fullscreen)
        fullscreen_flag = true;
    else if (args.window || args.scale != 0)
        fullscreen_flag = false;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The folder the game runs in. Started inside a folder that holds the game's
// data (build/game/, or a player's copy) and can be written, it runs right
// there. Otherwise (also in the installed data itself) it
// runs in the player's own folder $XDG_DATA_HOME/vexorb/ (by default
// ~/.local/share/vexorb/), which reaches the installed read-only data through
// symbolic links: graphics/, sound/ and demos/ link to the installed folders,
// and maps/ is the player's own folder holding one link per shipped file
// beside the player's packs. So the game always reads and writes one folder
// with relative paths, whichever way it was started.
#pragma once

#include <string>
#include <vector>

// The files the game cannot start without, relative to a data folder.
const std::vector<std::string>& required_data_files();

// The required files that folder ("" for the working directory, otherwise a
// path ending in '/') lacks or cannot read as the game reads them; empty when
// it has them all.
std::vector<std::string> missing_data(const std::string& folder);

// The installed read-only data for the game binary at exe_path: the folder
// VEXORB_DATA_FROM_BIN relative to the binary's folder, with "." and ".."
// worked out, so an installation can be moved to any prefix.
std::string installed_data_dir(const std::string& exe_path);

// $XDG_DATA_HOME/vexorb when XDG_DATA_HOME is an absolute path, otherwise
// $HOME/.local/share/vexorb (the home folder from the password database when
// HOME is unset); "" when there is no home folder at all.
std::string user_data_dir();

// Creates user_dir (and its parents) when missing and refreshes its links to
// data_dir, an absolute path: missing links are made, links to another place
// are replaced, and links in maps/ to shipped files that are gone are
// removed. What the player put there in place of a link (a real folder or
// file) is left alone and wins. False with error set (path and reason) when a
// folder or link cannot be made.
bool link_installed_data(const std::string& user_dir, const std::string& data_dir, std::string& error);

// Chooses the folder to run in for the game binary at exe_path and makes it
// the working directory. Nothing is created before the data has been found
// complete. False after one line on stderr saying what is missing or what
// could not be made.
bool enter_run_folder(const std::string& exe_path);

// The game folder a tool at exe_path works in when it is given none: the
// build's game folder for a tool of a build (build/tools/ beside
// build/game/), the player's folder of the installed game for an installed
// tool; "" when neither holds the game's data.
std::string tool_game_dir(const std::string& exe_path);

// The installed data of an installed tool, for its defaults (the terrain
// and the collision sheet of vexorb-map); "" for a tool of a build.
std::string tool_installed_data(const std::string& exe_path);

// The path of the running binary ("" when it cannot be read).
std::string running_executable();

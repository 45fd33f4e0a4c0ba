// SPDX-License-Identifier: GPL-3.0-or-later
// Every level of every shipped pack comes with a recorded win for every ship
// that can win it: data/proofs/STEM.sN.txt for maps/STEM.map and ship N, or
// an "unwinnable-with N # reason" line in the pack source. The build records
// each proof into proofs/STEM.sN.rpl; each must still win when played back,
// so a change to a map, a sheet or the rules that breaks a win shows here.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levels/pack_source.h"
#include "play/game.h"
#include "replay/demo_script.h"
#include "replay/replay_file.h"
#include "shell/globals.h"
#include "support/temp_dir.h"
#include "util/dir_list.h"

namespace {

const std::string source_dir = std::string(VEXORB_SOURCE_DIR) + "/data/";
const std::string game_dir = std::string(VEXORB_GAME_DIR) + "/";

// Levels and ships whose wins are still being flown. A proof that lands
// must take its pair off this list (the coverage test says so).
const std::set<std::string> still_to_fly = {
    // none at present
};

std::string stem_of(const std::string& map_file) {
    size_t dot = map_file.rfind('.');
    return map_file.substr(0, dot);
}

std::string proof_name(const std::string& map_file, int ship) {
    return stem_of(map_file) + ".s" + std::to_string(ship);
}

std::vector<std::string> proof_names() {
    std::vector<std::string> names;
    for (const std::string& file : dir_list((source_dir + "proofs").c_str(), ".txt"))
        names.push_back(file.substr(0, file.size() - 4));
    return names;
}

struct ShippedLevel {
    std::string pack;
    PackLevel level;
};

std::vector<ShippedLevel> shipped_levels() {
    std::vector<ShippedLevel> out;
    for (const std::string& file : dir_list((source_dir + "packs").c_str(), ".txt")) {
        std::string path = source_dir + "packs/" + file;
        std::vector<PackLevel> levels;
        std::vector<Diagnostic> problems = pack_source_check(read_text_file(path), path, "", levels);
        for (const Diagnostic& d : problems) ADD_FAILURE() << diagnostic_text(d);
        for (const PackLevel& level : levels) out.push_back({stem_of(file) + ".lp", level});
    }
    return out;
}

TEST(ShippedProofs, EveryLevelHasAWinOrAReasonForEveryShip) {
    std::set<std::string> proofs;
    for (const std::string& name : proof_names()) proofs.insert(name);
    std::vector<ShippedLevel> levels = shipped_levels();
    ASSERT_FALSE(levels.empty());
    for (const ShippedLevel& shipped : levels) {
        const PackLevel& level = shipped.level;
        SCOPED_TRACE(shipped.pack + " " + level.map_file);
        int won = 0;
        for (int ship = 0; ship < 3; ship++) {
            std::string name = proof_name(level.map_file, ship);
            bool proven = proofs.count(name) > 0;
            bool declared = false;
            for (const PackUnwinnable& note : level.unwinnable) declared = declared || note.ship == ship;
            bool pending = still_to_fly.count(name) > 0;
            won += proven;
            if (proven && declared) ADD_FAILURE() << name << " has a proof, yet the pack says it cannot be won";
            if (proven && pending) ADD_FAILURE() << name << " has its proof now: take it off still_to_fly";
            if (!proven && !declared && !pending)
                ADD_FAILURE() << "no data/proofs/" << name << ".txt and no 'unwinnable-with " << ship
                              << " # reason' line after the level in data/packs";
        }
        bool all_pending = true;
        for (int ship = 0; ship < 3; ship++)
            all_pending = all_pending && still_to_fly.count(proof_name(level.map_file, ship)) > 0;
        if (!all_pending) {
            EXPECT_GT(won, 0) << "no ship is known to win " << level.map_file;
        }
    }
}

// A proof names its level by the map file inside a pack, its ship and its
// file name agree, and the pack really holds that map.
TEST(ShippedProofs, ScriptsNameTheirLevelByMapAndShip) {
    std::map<std::string, std::set<std::string>> maps_of_pack;
    for (const ShippedLevel& shipped : shipped_levels()) maps_of_pack[shipped.pack].insert(shipped.level.map_file);
    std::vector<std::string> names = proof_names();
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        std::string path = source_dir + "proofs/" + name + ".txt";
        DemoScript script;
        std::string error;
        ASSERT_TRUE(demo_script_parse(read_text_file(path), path, script, error)) << error;
        ASSERT_FALSE(script.pack.empty()) << "a proof names its pack: 'pack vexorb.lp STEM.map'";
        EXPECT_FALSE(script.level_map.empty()) << "a proof names its level by map file, not by number";
        EXPECT_EQ(proof_name(script.level_map, script.ship), name);
        EXPECT_EQ(maps_of_pack[script.pack].count(script.level_map), 1u)
            << script.pack << " has no level with " << script.level_map;
    }
}

std::map<std::string, int> par_times() {
    std::map<std::string, int> par;
    std::istringstream lines(read_text_file(game_dir + "proofs/par.txt"));
    std::string map_file;
    int ship = 0, frames = 0;
    while (lines >> map_file >> ship >> frames) par[proof_name(map_file, ship)] = frames;
    return par;
}

class ShippedProof : public ::testing::TestWithParam<std::string> {};

// The recorded replay plays on its map to the level's end on exactly its
// last record, and par.txt gives its frames as the par time.
TEST_P(ShippedProof, WinsItsLevelWhenPlayedBack) {
    const std::string name = GetParam();
    reset_globals();
    ScopedChdir cd(game_dir);
    ASSERT_TRUE(cd.ok());
    std::string path = "proofs/" + name + ".rpl";
    FILE* file = replay_open_for_reading(path.c_str());
    ASSERT_NE(file, nullptr) << "not recorded by the build: " << path;
    ReplayHeader header;
    ASSERT_TRUE(replay_read_header(file, header));
    EXPECT_EQ(proof_name(header.map_name, header.ship), name);
    Game game("graphics/", "sound/", "maps/", header.fuel, header.map_name, header.ship);
    ASSERT_TRUE(game.is_valid());
    Uint8 keys[KEY_COUNT];
    int steps = 0, recorded = 0, played = 0;
    do {
        recorded = replay_read_frame(file, keys);
        played = game.cycle(keys);
        steps++;
    } while (recorded == 0 && played == 0);
    std::fclose(file);
    EXPECT_EQ(recorded, CYCLE_LEVEL_DONE) << "the recording is no win";
    EXPECT_EQ(played, CYCLE_LEVEL_DONE) << "played back, the flight ends otherwise at step " << steps;
    EXPECT_EQ(par_times()[name], steps) << "par time in proofs/par.txt";
}

INSTANTIATE_TEST_SUITE_P(Proofs, ShippedProof, ::testing::ValuesIn(proof_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string id;
                             for (char c : info.param) id += std::isalnum((unsigned char)c) ? c : '_';
                             return id;
                         });

}  // namespace

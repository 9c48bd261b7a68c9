// Writes the seed corpora of the fuzz targets from the sample pack's data tables:
//   fuzz_make_seeds <pack Binary folder> <corpus folder>
// gives <corpus>/<target>/<seed> for every target.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/streams/StreamEncoding.h"
#include "fuzz/FuzzHarness.h"
#include "game/GameData.h"
#include "game/SaveData.h"

namespace {

bool ReadFile(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

void WriteSeed(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

// A player with something in every list, so that the seeds reach every record reader.
CPlayersRecord PlayedRecord(const CPlayersRecord& defaults) {
    CPlayersRecord players = defaults;
    CPlayerProfile profile = players.profiles[L""];
    profile.name = L"Ann\u00e9e";
    profile.shownComics = {"comics.Stage1"};
    profile.decorGoalRewards = {1, 0};
    profile.shownRoomUnlocks = {"1"};
    profile.decorRatings = {4};
    profile.shownTutorials = {"sort_1"};
    profile.visitedDecorRooms = {"1"};
    profile.stringVars[9] = "Stage1_2";
    profile.numberVars[11] = 140.0f;
    CLevelProgressRecord& level = profile.levelProgress["Stage1_1"];
    level.floorSurface = "floor_2";
    level.wallSurface = "wall_1";
    level.decorLayout = {{"decor.armchair", true, 12, 20, false, 1}};
    level.extraNames = {"x"};
    level.objectStates = {{true, 3, "Stage1_1.vase"}};
    level.generatedItems = {"Stage1_1.clock", "Stage1_1.vase"};
    level.helpersFound = 1;
    level.moneyEarned = 95.5f;
    level.itemsFound = 3;
    level.timeUsed = 120.25f;
    level.shoppersLost = 1;
    level.moneyGoal = 95.0f;
    players.profiles[profile.name] = profile;
    players.currentName = profile.name;
    return players;
}

std::string SettingsFile(const CPlayersRecord& players) {
    ZQ::CMemoryOutputStream out;
    for (int32_t value : {80, 20, 1, 0})
        ZQ::WriteBigEndianInt32(value, out);
    WriteSavedPlayers(out, players);
    return out.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <pack Binary folder> <corpus folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path pack = argv[1];
    std::filesystem::path corpus = argv[2];
    std::string game, levels, items;
    if (!ReadFile(pack / "gamedata.bin", game) || !ReadFile(pack / "levelsdata.bin", levels) ||
        !ReadFile(pack / "libdata.bin", items)) {
        std::fprintf(stderr, "fuzz_make_seeds: the sample pack's tables are missing in %s\n", argv[1]);
        return 1;
    }
    WriteSeed(corpus / "gamedata", "sample", game);
    WriteSeed(corpus / "levelsdata", "sample", levels);
    WriteSeed(corpus / "libdata", "sample", items);

    CGameDataTables tables;
    ZQ::CMemoryInputStream in(game);
    if (!ReadGameDataTables(in, tables)) {
        std::fprintf(stderr, "fuzz_make_seeds: the sample gamedata.bin does not read\n");
        return 1;
    }
    CPlayersRecord played = PlayedRecord(tables.players);
    for (const auto& [name, players] : {std::pair{"default", tables.players}, std::pair{"played", played}}) {
        ZQ::CMemoryOutputStream record;
        WritePlayersRecord(record, players);
        WriteSeed(corpus / "players", name, record.Bytes());
        CPlayersRecord versioned = players;
        versioned.dataVersion = kFuzzDataVersion;
        WriteSeed(corpus / "settings", name, SettingsFile(versioned));
    }
    return 0;
}

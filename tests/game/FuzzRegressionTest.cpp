#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/FuzzHarness.h"
#include "tests/game/GameDataFixtures.h"

namespace {

using THarness = bool (*)(const uint8_t*, size_t);

bool RunHarness(THarness harness, const std::string& bytes) {
    return harness(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Inputs that the fuzz targets once failed on live in tests/game/fuzz-regressions/<target>/;
// each must now pass the target's own checks.
TEST(FuzzRegressionTest, FoundInputsPassTheirHarness) {
    const std::pair<const char*, THarness> targets[] = {
        {"gamedata", FuzzGameData},     {"levelsdata", FuzzLevelsData}, {"libdata", FuzzLibData},
        {"players", FuzzPlayersRecord}, {"settings", FuzzSettingsFile},
    };
    std::filesystem::path root = std::filesystem::path(QUILLORY_SOURCE_DIR) / "tests/game/fuzz-regressions";
    for (const auto& [name, harness] : targets) {
        if (!std::filesystem::is_directory(root / name)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(root / name)) {
            std::ifstream file(entry.path(), std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            EXPECT_TRUE(RunHarness(harness, bytes)) << entry.path();
        }
    }
    ClearGlobalTables();
}

// The harness itself accepts good files and clean failures.
TEST(FuzzRegressionTest, HarnessAcceptsWholeAndCutFiles) {
    std::string game = Serialize(FilledGameData(), WriteGameData);
    std::string levels = Serialize(FilledLevelsData(), WriteLevelsData);
    CPlayersRecord players = FilledPlayers();
    players.dataVersion = kFuzzDataVersion;
    std::string record = Serialize(players, WritePlayersRecord);
    std::string settings = std::string(16, '\0') + Bytes({0, 0, 0, kFuzzDataVersion}) + record;
    for (size_t cut : {size_t{0}, size_t{7}, std::string::npos}) {
        EXPECT_TRUE(RunHarness(FuzzGameData, game.substr(0, cut)));
        EXPECT_TRUE(RunHarness(FuzzLevelsData, levels.substr(0, cut)));
        EXPECT_TRUE(RunHarness(FuzzPlayersRecord, record.substr(0, cut)));
        EXPECT_TRUE(RunHarness(FuzzSettingsFile, settings.substr(0, cut)));
    }
    ClearGlobalTables();
}

}  // namespace

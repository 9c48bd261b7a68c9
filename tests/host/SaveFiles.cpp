/*
 * Builds and reads the save files the host tests hand to the game: a sixteen-byte block of four
 * big-endian integers followed by the players as WriteSavedPlayers writes them. The stage-one
 * helpers build profiles at later points of the first stage, each profile builder starting from
 * StageOnePlayer. OnePlayer wraps one profile in a record that also carries an empty-named
 * profile. ReadSaveFile and ReadSavedPlayer reverse WriteSaveFile, so a test can check what the
 * game stored after a run.
 */
#include "tests/host/SaveFiles.h"

#include "framework/streams/Stream.h"
#include "game/ProfileVariables.h"
#include "game/SaveData.h"
#include "tests/host/GameProcess.h"

namespace ZQ::HostTest {

namespace {

// Size of the block WriteSaveFile puts ahead of the players; ReadSaveFile skips it before reading
// them.
constexpr size_t kSettingsBytes = 16;

// Joins four bytes from at, most significant first; the caller must make sure at + 4 fits in
// bytes, as ReadSaveFile's size check does.
int32_t BigEndianAt(const std::string& bytes, size_t at) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + at;
    return static_cast<int32_t>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
}

}  // namespace

void WriteSaveFile(const std::string& path, const CPlayersRecord& players) {
    CMemoryOutputStream out;
    // Each value goes out as four big-endian bytes, so the block is 4 × 4 = 16 bytes, matching
    // kSettingsBytes.
    for (int32_t value : {50, 0, 0, 0}) {
        const uint8_t bytes[4] = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8),
                                  uint8_t(value)};
        out.Write(bytes, 4);
    }
    WriteSavedPlayers(out, players);
    WriteFile(path, out.Bytes());
}

CPlayersRecord ReadSaveFile(const std::string& path, bool* read) {
    CPlayersRecord players;
    if (read) *read = false;
    const std::string bytes = ReadFile(path);
    // A file under 20 bytes (missing, empty or cut short) yields a default record and leaves *read
    // false.
    if (bytes.size() < kSettingsBytes + 4) return players;
    // The players are read when their version is the game's: the one the file itself names.
    players.dataVersion = BigEndianAt(bytes, kSettingsBytes);
    CMemoryInputStream in(bytes);
    in.Skip(kSettingsBytes);
    // *read becomes true only when ReadSavedPlayers reports SAVE_DATA_LOADED.
    const bool whole = ReadSavedPlayers(in, players) == SAVE_DATA_LOADED;
    if (read) *read = whole;
    return players;
}

CPlayerProfile ReadSavedPlayer(const std::string& path, const std::wstring& name) {
    bool read = false;
    CPlayersRecord players = ReadSaveFile(path, &read);
    // An unread file and an absent name both give a default profile, so a test's
    // levelProgress.count check then sees zero.
    if (!read) return {};
    auto it = players.profiles.find(name);
    return it == players.profiles.end() ? CPlayerProfile() : it->second;
}

CPlayersRecord OnePlayer(const std::wstring& name, const CPlayerProfile& player) {
    CPlayersRecord players;
    players.dataVersion = kSampleDataVersion;
    players.currentName = name;
    players.profiles[name] = player;
    // Set after the copy, so the stored profile's name always equals its key, whatever name the
    // given player held.
    players.profiles[name].name = name;
    // Adds a default profile under the empty name beside the player.
    players.profiles[L""] = CPlayerProfile();
    return players;
}

void MarkGarageDone(CPlayerProfile& player) {
    CLevelProgressRecord& garage = player.levelProgress["Stage1_1"];
    garage.generatedItems = {"Stage1_1.bicycle", "Stage1_1.radio",   "Stage1_1.wrench",
                             "Stage1_1.hammer",  "Stage1_1.toolbox", "Stage1_1.tyre"};
    garage.objectStates = {{true, 9, "Stage1_1.bicycle"},  {true, 10, "Stage1_1.radio"},
                           {false, 1, "Stage1_1.wrench"},  {false, 2, "Stage1_1.hammer"},
                           {false, 6, "Stage1_1.toolbox"}, {false, 3, "Stage1_1.tyre"}};
    // The room's totals follow: 130 earned against a goal of 75.
    MarkRoomSearched(garage);
}

void MarkRoomSearched(CLevelProgressRecord& room) {
    room.itemsFound = 6;
    room.helpersFound = 2;
    room.moneyEarned = 130.0f;
    room.moneyGoal = 75.0f;
    room.timeUsed = 100.0f;
}

CPlayerProfile StageOnePlayer(bool tutorials) {
    CPlayerProfile player;
    player.numberVars = {{NUMVAR_FULL_SCREEN, 0.0f},
                         {NUMVAR_MUSIC_VOLUME, 0.0f},
                         {NUMVAR_SOUND_VOLUME, 50.0f},
                         {NUMVAR_TUTORIALS, tutorials ? 1.0f : 0.0f},
                         {NUMVAR_STAGE, 1.0f},
                         {NUMVAR_LEVEL, 1.0f},
                         {NUMVAR_STAGE_LEVEL_COUNT, 1.0f},
                         {NUMVAR_HINTS, 5.0f}};
    player.stringVars[STRVAR_LEVEL] = "Stage1_1";
    return player;
}

CPlayerProfile StageOneSalePaid(bool tutorials, float money) {
    CPlayerProfile player = StageOnePlayer(tutorials);
    player.numberVars[NUMVAR_MONEY] = money;
    player.numberVars[NUMVAR_STAGE_STEP] = static_cast<float>(STAGE_STEP_SALE_PAID);
    CLevelProgressRecord& garage = player.levelProgress["Stage1_1"];
    garage.itemsFound = 6;
    garage.moneyEarned = 130.0f;
    garage.moneyGoal = 75.0f;
    garage.timeUsed = 100.0f;
    return player;
}

CPlayerProfile StageOneInTheLivingRoom(float money, bool firstVisit) {
    CPlayerProfile player = StageOnePlayer(false);
    // Drops the stage's level count that StageOnePlayer sets.
    player.numberVars.erase(NUMVAR_STAGE_LEVEL_COUNT);
    player.numberVars[NUMVAR_MONEY] = money;
    player.stringVars[STRVAR_DECOR_LEVEL] = "Stage1_4";
    // With firstVisit false, room "1" counts as visited before.
    if (!firstVisit) player.visitedDecorRooms = {"1"};
    player.shownRoomUnlocks = {"1"};
    return player;
}

}  // namespace ZQ::HostTest

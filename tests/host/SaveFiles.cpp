#include "tests/host/SaveFiles.h"

#include "framework/streams/Stream.h"
#include "game/SaveData.h"
#include "tests/host/GameProcess.h"

namespace ZQ::HostTest {

namespace {

constexpr size_t kSettingsBytes = 16;

int32_t BigEndianAt(const std::string& bytes, size_t at) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + at;
    return static_cast<int32_t>(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
}

}  // namespace

void WriteSaveFile(const std::string& path, const CPlayersRecord& players) {
    CMemoryOutputStream out;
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
    if (bytes.size() < kSettingsBytes + 4) return players;
    // The players are read when their version is the game's: the one the file itself names.
    players.dataVersion = BigEndianAt(bytes, kSettingsBytes);
    CMemoryInputStream in(bytes);
    in.Skip(kSettingsBytes);
    const bool whole = ReadSavedPlayers(in, players) == SAVE_DATA_LOADED;
    if (read) *read = whole;
    return players;
}

CPlayerProfile ReadSavedPlayer(const std::string& path, const std::wstring& name) {
    bool read = false;
    CPlayersRecord players = ReadSaveFile(path, &read);
    if (!read) return {};
    auto it = players.profiles.find(name);
    return it == players.profiles.end() ? CPlayerProfile() : it->second;
}

}  // namespace ZQ::HostTest

#include "game/SaveData.h"

#include <cstdint>
#include <string>
#include <utility>

#include "framework/streams/StreamEncoding.h"
#include "platform/Log.h"

ESaveDataResult ReadSavedPlayers(ZQ::CInputStream& in, CPlayersRecord& players) {
    // A settings file that ends after the settings holds no players to read; as the game always
    // writes them, it was cut short, and the caller keeps it aside like another version.
    if (in.Remaining() == 0) {
        ZQ::Platform::Log("No saved players in the settings file; starting with the game's own");
        return SAVE_DATA_OTHER_VERSION;
    }
    int32_t version = ZQ::ReadInt32(in);
    if (in.Failed()) {
        ZQ::Platform::Log("Save data truncated before the version; saved players dropped");
        return SAVE_DATA_DAMAGED;
    }
    if (version != players.dataVersion) {
        ZQ::Platform::Log("Saved players dropped: their data version %d is not this game's %d", version,
                          players.dataVersion);
        return SAVE_DATA_OTHER_VERSION;
    }
    CPlayersRecord saved;
    ReadPlayersRecord(in, saved);
    // A record whose closing version disagrees with its opening one is damaged too: kept, it
    // would make every later start discard the saved players as another version.
    if (in.Failed() || saved.dataVersion != version) {
        ZQ::Platform::Log("Save data damaged or truncated (%lld bytes left); saved players dropped",
                          static_cast<long long>(in.Remaining()));
        return SAVE_DATA_DAMAGED;
    }
    players = std::move(saved);
    return SAVE_DATA_LOADED;
}

void WriteSavedPlayers(ZQ::COutputStream& out, const CPlayersRecord& players) {
    // Encoded in memory and handed over in one write: the encoders write a byte or four at a
    // time, and the settings file stream passes every write straight to the file.
    ZQ::CMemoryOutputStream buffer;
    ZQ::WriteBigEndianInt32(players.dataVersion, buffer);
    WritePlayersRecord(buffer, players);
    const std::string& bytes = buffer.Bytes();
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        out.SetFailed();
        return;
    }
    out.Write(bytes.data(), static_cast<int>(bytes.size()));
}

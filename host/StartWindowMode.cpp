#include <cstdint>

#include "framework/base/StringUtil.h"
#include "framework/streams/DataFileStreams.h"
#include "framework/streams/StreamEncoding.h"
#include "game/PlayerProfiles.h"
#include "gui/manager/GameManager.h"
#include "host/Host.h"
#include "platform/os/RegularFile.h"

namespace ZQ {

namespace {

// The settings' default, and what a start falls back to on a missing or damaged file.
constexpr bool kDefaultWindowed = false;
constexpr int kSettingsValues = 4;

}  // namespace

bool SavedStartWindowed(const std::string& title) {
    const std::wstring path = HGENS::CGameManager::SavePathFor(title, L"Setting");
    // A file that the game's own load refuses (and names) is passed over here without a word.
    Platform::CRegularFile file;
    if (file.OpenQuietly(WideToUtf8(path)) != Platform::EFileOpen::Opened) return kDefaultWindowed;
    file.Close();
    THolder<IDataInputStream> in = CreateDataInputStream();
    if (!in->OpenW(path)) return kDefaultWindowed;
    if (in->Remaining() < kSettingsValues * 4) return kDefaultWindowed;
    int32_t values[kSettingsValues];
    for (int32_t& value : values)
        value = ReadInt32(*in);
    if (in->Remaining() < 4) return kDefaultWindowed;
    // The record is read as the game reads it, but quietly: the game's own load says what is
    // wrong with it. Its data version is checked against gamedata.bin only then, so a save of
    // another version can still make that start switch to full screen once.
    const int32_t version = ReadInt32(*in);
    CPlayersRecord players;
    ReadPlayersRecord(*in, players);
    if (in->Failed() || players.dataVersion != version) return kDefaultWindowed;
    const CPlayerProfile& current = CurrentProfileOf(players);
    if (StartAppliesProfileSettings(players)) return ProfileWindowed(current);
    return values[3] == 0;  // "FullScreen"
}

}  // namespace ZQ

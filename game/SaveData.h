#pragma once

#include "framework/streams/Stream.h"
#include "game/PlayersRecord.h"

// The game's part of the settings file, after the four settings values: the data version of the
// live players record, then the record itself (which ends with the version once more).

enum ESaveDataResult {
    SAVE_DATA_LOADED,
    // The saved version is not the one of gamedata.bin, or the file ends before it: the saved
    // players are not read.
    SAVE_DATA_OTHER_VERSION,
    // Truncated or damaged: the players stay as they were.
    SAVE_DATA_DAMAGED,
};

// Replaces players with the saved record only when the version matches and the whole record
// reads cleanly; the record is read aside first, so a damaged file never reaches the live
// players and the next save writes them back intact. Logs one line, saying why, whenever the
// saved players are not taken.
ESaveDataResult ReadSavedPlayers(ZQ::CInputStream& in, CPlayersRecord& players);
void WriteSavedPlayers(ZQ::COutputStream& out, const CPlayersRecord& players);

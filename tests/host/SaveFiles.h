#pragma once

#include <cstdint>
#include <string>

#include "game/PlayersRecord.h"

namespace ZQ::HostTest {

// The save data version of the sample pack (content/data/players.json).
constexpr int32_t kSampleDataVersion = 3;

// A settings file as the game writes it: the four settings values a scripted run starts with
// (sound 50, then music, full screen and custom cursor off), then the players.
void WriteSaveFile(const std::string& path, const CPlayersRecord& players);
// The players of a settings file, read as the version the file names; read tells whether they
// were whole.
CPlayersRecord ReadSaveFile(const std::string& path, bool* read = nullptr);
// One player of a settings file; an empty profile when the file or the player is not there.
CPlayerProfile ReadSavedPlayer(const std::string& path, const std::wstring& name);

// The players of a save: this one, current, beside the default profile.
CPlayersRecord OnePlayer(const std::wstring& name, const CPlayerProfile& player);
// A player of stage 1 as the run tests start one: windowed, music off, sound at 50, five hints,
// tutorials as given, at level 1 of the stage's one, the garage.
CPlayerProfile StageOnePlayer(bool tutorials);
// The garage of stage 1 done: its six things found (the bicycle and the radio repaired, their two
// helpers placed), its money goal met; the yard is open on the plan.
void MarkGarageDone(CPlayerProfile& player);
// A room of hidden things played through: its six things and two helpers found, 130 earned of a
// goal of 75 in 100 s.
void MarkRoomSearched(CLevelProgressRecord& room);
// A player of stage 1 whose garage was played (six things found, its money goal met) and whose
// sale was paid: the mini game comes next.
CPlayerProfile StageOneSalePaid(bool tutorials, float money);
// A player of stage 1, tutorials off, with the money given, whose decoration room is the living
// room (shown unlocked), visited before unless firstVisit.
CPlayerProfile StageOneInTheLivingRoom(float money, bool firstVisit = false);

// The channels of a picture pixel (0xRRGGBB, as PixelOf gives it).
inline int Red(uint32_t rgb) {
    return (rgb >> 16) & 0xFF;
}
inline int Green(uint32_t rgb) {
    return (rgb >> 8) & 0xFF;
}
inline int Blue(uint32_t rgb) {
    return rgb & 0xFF;
}

}  // namespace ZQ::HostTest

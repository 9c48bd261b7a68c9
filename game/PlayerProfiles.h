#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/PlayersRecord.h"

// The set of player profiles in PlayersRecord. The profile with the empty name is the default
// profile: it comes with gamedata.bin and is the template of every new player. Names compare
// code unit by code unit.

// The profile stored under the current player name, added when missing; a record without any
// profile gets the default profile, which becomes current.
CPlayerProfile& GetCurrentProfile();
// The same for any players record.
CPlayerProfile& CurrentProfileOf(CPlayersRecord& players);
// The current profile's numeric variable, 0 when it has none; the look-up adds nothing.
float CurrentNumberVar(int32_t key);
// Moves the current profile's NUMVAR_STAGE_STEP on to step, never back (a replayed round keeps
// the stage where it was); the caller saves it with the result it belongs to.
void AdvanceStageStep(int32_t step);
// Clears a stage reset that is still pending as a round after the hidden-object levels opens:
// the replay it asked for is past, and left set it would clear the progress saved since when the
// house plan or a level of the stage opens next.
void DropStageReset();
bool ProfileExists(const std::wstring& name);
// The names of the players (not the default profile), sorted by code unit.
void ListProfileNames(std::vector<std::wstring>& names);

// A new profile under the name with the default profile's variables, selected; false (and the
// profile of that name selected) when the name is empty or taken.
bool CreateProfile(const std::wstring& name);
// Removes the profile and saves; false for the empty or an unknown name. Removing the current
// player makes the next listed one current (the one before it for the last, the default profile
// when none is left) and applies that player's settings; another player's removal leaves the
// current one as it is.
bool DeleteProfile(const std::wstring& name);
// Makes the profile current and saves; false for an unknown name or the current one.
bool SelectProfile(const std::wstring& name, bool applySettings);

// STRVAR_TRANSIENT moves from one profile to the other.
void MoveTransientString(CPlayerProfile& from, CPlayerProfile& to);
// The named profile's two variable maps become copies of the default profile's.
void CopyDefaultProfileValues(const std::wstring& name);
// Number of profiles removed (0 or 1).
int ErasePlayerProfile(const std::wstring& name, CPlayersRecord& record);
// Writes the settings file, which carries the players.
void SaveProfiles();

// Cursor, volumes, ambient sound and window mode from the current profile's settings.
void ApplyProfileSettings();
// A start applies the current profile's settings over the saved ones only while no player of
// one's own was made: the default profile alone.
bool StartAppliesProfileSettings(const CPlayersRecord& players);
// The window mode ApplyProfileSettings gives the profile: windowed unless it asks for full screen.
bool ProfileWindowed(const CPlayerProfile& profile);
// The kind code of the current profile's level (STRVAR_LEVEL) in the level tables.
int GetCurrentLevelKindCode();

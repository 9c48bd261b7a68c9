/*
 * Manages the player profiles held in the global PlayersRecord: finding the current profile,
 * listing, creating, deleting and switching players, and pushing settings out to the cursor,
 * sound, music and window. Every read of the current profile goes through CurrentProfileOf, which
 * adds a missing entry, so the current name always resolves. Switching moves the transient text
 * variable to the new profile and, on request, applies settings and saves through the game
 * manager. Deleting the current player switches away before the erase, and the save comes last.
 */
#include "game/PlayerProfiles.h"

#include <algorithm>
#include <cmath>

#include "framework/base/EngineRef.h"
#include "framework/input/CustomCursor.h"
#include "framework/properties/GameProperties.h"
#include "framework/sound/GameSound.h"
#include "framework/sound/Music.h"
#include "game/FlowExpressions.h"
#include "game/GameData.h"
#include "game/GameUtils.h"
#include "game/LevelTable.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"

CPlayerProfile& GetCurrentProfile() {
    return CurrentProfileOf(PlayersRecord);
}

CPlayerProfile& CurrentProfileOf(CPlayersRecord& players) {
    if (players.profiles.empty()) {
        // The current name is reset as well, so the try_emplace below finds this default profile
        // instead of adding a second one.
        players.profiles.emplace(std::wstring(), CPlayerProfile());
        players.currentName.clear();
    }
    auto [it, added] = players.profiles.try_emplace(players.currentName);
    // A profile made here belongs to the current player: without the name it would be saved
    // nameless and come back as a player no one can select.
    if (added) it->second.name = players.currentName;
    return it->second;
}

float CurrentNumberVar(int32_t key) {
    const CPlayerProfile& profile = GetCurrentProfile();
    auto it = profile.numberVars.find(key);
    // Uses find rather than operator[], so a missing key is not added.
    return it == profile.numberVars.end() ? 0.0f : it->second;
}

void AdvanceStageStep(int32_t step) {
    float& current = GetCurrentProfile().numberVars[NUMVAR_STAGE_STEP];
    // operator[] adds the key at 0 when missing, and max keeps the larger value: a stored 2 stays
    // 2 when step 1 is passed.
    current = std::max(current, static_cast<float>(step));
}

void DropStageReset() {
    CPlayerProfile& profile = GetCurrentProfile();
    auto it = profile.numberVars.find(NUMVAR_STAGE_RESET);
    // Only an existing entry is zeroed; a missing key stays missing.
    if (it != profile.numberVars.end()) it->second = 0.0f;
}

bool ProfileExists(const std::wstring& name) {
    return PlayersRecord.profiles.count(name) != 0;
}

void ListProfileNames(std::vector<std::wstring>& names) {
    for (const auto& [name, profile] : PlayersRecord.profiles)
        if (!name.empty()) names.push_back(name);
    std::sort(names.begin(), names.end());
}

namespace {

bool SelectProfile(const std::wstring& name, bool applySettings, bool save) {
    // Returns before any change, so an unknown or already current name moves nothing, applies
    // nothing and saves nothing.
    if (!ProfileExists(name) || name == PlayersRecord.currentName) return false;
    // Runs before currentName changes, while GetCurrentProfile still returns the old player.
    MoveTransientString(GetCurrentProfile(), PlayersRecord.profiles[name]);
    PlayersRecord.currentName = name;
    if (applySettings) ApplyProfileSettings();
    if (save) SaveProfiles();
    return true;
}

}  // namespace

bool CreateProfile(const std::wstring& name) {
    if (name.empty() || ProfileExists(name)) {
        // With an empty name this selects the default profile when it exists, and saves if that
        // changed the current player.
        SelectProfile(name, false);
        return false;
    }
    // Sets the profile's own name field as well as its map key.
    PlayersRecord.profiles[name].name = name;
    // Copied before selecting: SelectProfile then moves the transient variable on top of the
    // copied defaults, and the reverse order would overwrite it.
    CopyDefaultProfileValues(name);
    SelectProfile(name, false);
    return true;
}

bool DeleteProfile(const std::wstring& name) {
    if (name.empty() || !ProfileExists(name)) return false;
    if (name == PlayersRecord.currentName) {
        // The player listed next takes over (the one before when the removed one was last, the
        // default profile when none is left), with that player's settings in force: the volumes
        // shown and saved from now on are theirs.
        std::vector<std::wstring> names;
        // Example: with players a, b, c, deleting b gives c and deleting c gives b; deleting a
        // when it is the only player leaves next empty, which is the default profile.
        ListProfileNames(names);
        const auto at = std::find(names.begin(), names.end(), name);
        std::wstring next;
        if (at != names.end() && at + 1 != names.end())
            next = *(at + 1);
        else if (at != names.end() && at != names.begin())
            next = *(at - 1);
        // Adds the successor when absent (the default profile may be missing) and sets its name
        // field.
        PlayersRecord.profiles.try_emplace(next).first->second.name = next;
        SelectProfile(next, true, false);
    }
    ErasePlayerProfile(name, PlayersRecord);
    // Saved after the erase: a save made while selecting would still hold the deleted player.
    SaveProfiles();
    return true;
}

bool SelectProfile(const std::wstring& name, bool applySettings) {
    return SelectProfile(name, applySettings, true);
}

void MoveTransientString(CPlayerProfile& from, CPlayerProfile& to) {
    if (&from == &to) return;
    to.stringVars[STRVAR_TRANSIENT] = from.stringVars[STRVAR_TRANSIENT];
    from.stringVars[STRVAR_TRANSIENT].clear();
}

void CopyDefaultProfileValues(const std::wstring& name) {
    CPlayerProfile& profile = PlayersRecord.profiles[name];
    CPlayerProfile& defaults = PlayersRecord.profiles[std::wstring()];
    if (&profile == &defaults) return;
    profile.stringVars = defaults.stringVars;
    profile.numberVars = defaults.numberVars;
}

int ErasePlayerProfile(const std::wstring& name, CPlayersRecord& record) {
    return static_cast<int>(record.profiles.erase(name));
}

void SaveProfiles() {
    ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    // No save is made when there is no game manager.
    if (manager) manager->SaveSettings();
}

namespace {

// A volume variable as the 0..100 the properties and players take; NaN is silence.
int VolumeOf(float value) {
    // The negated test sends negatives, zero and NaN to 0; the rest clamp and truncate, so 150
    // gives 100 and 37.9 gives 37.
    if (!(value > 0.0f)) return 0;
    return static_cast<int>(std::min(value, 100.0f));
}

}  // namespace

void ApplyProfileSettings() {
    CPlayerProfile& profile = GetCurrentProfile();
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();

    ZQ::THolder<ZQ::HGENS::CCustomCursor> cursor = ZQ::HGENS::CCustomCursor::Instance();
    // operator[] adds missing setting keys at 0, so applying settings can add entries to the
    // profile; 0 clears the custom cursor.
    if (TruncateToInt(profile.numberVars[NUMVAR_CUSTOM_CURSOR]) != 0)
        cursor->Set("cursor.custom");
    else
        cursor->Clear();

    properties->SetInt("MusicVolume", VolumeOf(profile.numberVars[NUMVAR_MUSIC_VOLUME]));
    // Runs after MusicVolume is stored, so the new value is in the properties when the player
    // applies its volume.
    ZQ::GetMusic()->ApplyVolume();
    properties->SetInt("SoundVolume", VolumeOf(profile.numberVars[NUMVAR_SOUND_VOLUME]));

    std::string ambient;
    ToNarrowString(ambient, properties->GetString("AmbientSound"));
    // No ambient sound is playing before a round names one: there is nothing to restart.
    if (!ambient.empty()) {
        ZQ::THolder<ZQ::HGENS::CGameSound> sound = ZQ::HGENS::CGameSound::Instance();
        // Stopped and started again so that the ambient sound plays at this profile's volume.
        sound->Stop(ambient);
        sound->Play(ambient, 999, 0.0f, 0.0f, 0.0f, VolumeOf(profile.numberVars[NUMVAR_AMBIENT_VOLUME]));
    }

    ZQ::HGENS::CEngineRef hge;
    hge->System_SetStateBool(HGE_WINDOWED, ProfileWindowed(profile));
}

bool StartAppliesProfileSettings(const CPlayersRecord& players) {
    // True for zero profiles or one profile.
    return players.profiles.size() < 2;
}

bool ProfileWindowed(const CPlayerProfile& profile) {
    auto it = profile.numberVars.find(NUMVAR_FULL_SCREEN);
    // A missing key or 0 means windowed; any other value, NaN included, means full screen.
    return it == profile.numberVars.end() || it->second == 0.0f;
}

int GetCurrentLevelKindCode() {
    const std::string& level = GetCurrentProfile().stringVars[STRVAR_LEVEL];
    // operator[] is used on the profile's text variables and on both global tables. An unknown
    // level or kind name adds default records, and its code is that of a default kind record.
    return LevelKindTable[LevelTable[level].kindName].code;
}

/*
 * Defines the save records, from one level's decor layout and object states up to CPlayerProfile
 * and the CPlayersRecord that holds every profile. Each type has defaulted equality and a
 * VisitFields overload that hands its fields to a visitor in a fixed order. Nested record lists
 * pass the nested type's minimum byte count, and the maps go through the visitor's Keyed or Table
 * calls instead of the plain call. The Read and Write pairs at the end are the entry points for
 * single records.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/streams/Stream.h"
#include "game/RecordFields.h"

// The save data: every player's profile and progress. The same layout is the last section of
// gamedata.bin (the default players) and follows the settings in the settings file.

struct CNamedValueRecord {
    std::string name;
    float value = 0.0f;

    bool operator==(const CNamedValueRecord&) const = default;
};

struct CDecorLayoutRecord {
    std::string itemName;
    bool flag = false;
    int32_t column = 0;
    int32_t row = 0;
    bool rotated = false;
    int32_t stackValue = 0;

    bool operator==(const CDecorLayoutRecord&) const = default;
};

struct CObjectStateRecord {
    bool flag = false;
    int32_t value = 0;
    std::string objectName;

    bool operator==(const CObjectStateRecord&) const = default;
};

// One player's state of one level.
struct CLevelProgressRecord {
    std::string floorSurface;
    std::vector<CDecorLayoutRecord> decorLayout;
    std::vector<std::string> extraNames;
    std::string wallSurface;
    std::vector<CObjectStateRecord> objectStates;
    std::vector<std::string> generatedItems;
    int32_t helpersFound = 0;
    float moneyEarned = 0.0f;
    int32_t itemsFound = 0;
    float timeUsed = 0.0f;
    int32_t miniMoney = 0;
    float extraFloat = 0.0f;
    int32_t shoppersLost = 0;
    float moneyGoal = 0.0f;

    bool operator==(const CLevelProgressRecord&) const = default;
};

// Copy and move are spelled out as defaults; equality is the defaulted member-by-member
// comparison.
class CPlayerProfile {
public:
    CPlayerProfile() = default;
    CPlayerProfile(const CPlayerProfile&) = default;
    CPlayerProfile& operator=(const CPlayerProfile&) = default;
    CPlayerProfile(CPlayerProfile&&) = default;
    CPlayerProfile& operator=(CPlayerProfile&&) = default;

    bool operator==(const CPlayerProfile&) const = default;

    std::vector<std::string> shownComics;
    std::vector<int32_t> decorGoalRewards;
    // Unordered in memory, and equality compares its contents regardless of entry order.
    std::unordered_map<std::string, CLevelProgressRecord> levelProgress;
    std::vector<std::string> shownRoomUnlocks;
    std::vector<int32_t> decorRatings;
    // Keyed by the STRVAR_ values; the profile code reads some of them with operator[], which adds
    // missing keys.
    std::map<int32_t, std::string> stringVars;
    std::vector<std::string> shownTutorials;
    // Keyed by the NUMVAR_ values; operator[] in the profile code adds missing keys at 0, while
    // CurrentNumberVar and ProfileWindowed only look them up.
    std::map<int32_t, float> numberVars;
    // Matches the profile's key in CPlayersRecord::profiles; CreateProfile, CurrentProfileOf and
    // DeleteProfile set it when they add or pick a profile.
    std::wstring name;
    std::vector<std::string> visitedDecorRooms;
};

struct CPlayersRecord {
    std::vector<CNamedValueRecord> namedValues;
    // Keyed by player name; the empty name is the default profile.
    std::unordered_map<std::wstring, CPlayerProfile> profiles;
    // May name a profile that the map lacks; CurrentProfileOf adds it on the next access.
    std::wstring currentName;
    int32_t dataVersion = 0;

    bool operator==(const CPlayersRecord&) const = default;
};

// Minimum byte counts per record, handed to the visitor where a list or table holds that record
// type.
constexpr int kNamedValueMinBytes = 5;
constexpr int kDecorLayoutMinBytes = 15;
constexpr int kObjectStateMinBytes = 6;
constexpr int kLevelProgressMinBytes = 50;
constexpr int kPlayerProfileMinBytes = 37;
constexpr int kPlayersRecordMinBytes = 13;

template <class V, RecordOf<CNamedValueRecord> R>
void VisitFields(V& v, R& record) {
    v("name", record.name);
    v("value", record.value);
}

template <class V, RecordOf<CDecorLayoutRecord> R>
void VisitFields(V& v, R& record) {
    v("itemName", record.itemName);
    v("flag", record.flag);
    v("column", record.column);
    v("row", record.row);
    v("rotated", record.rotated);
    v("stackValue", record.stackValue);
}

template <class V, RecordOf<CObjectStateRecord> R>
void VisitFields(V& v, R& record) {
    v("flag", record.flag);
    v("value", record.value);
    v("objectName", record.objectName);
}

template <class V, RecordOf<CLevelProgressRecord> R>
void VisitFields(V& v, R& record) {
    v("floorSurface", record.floorSurface);
    // Nested record lists pass their element minimum; plain name lists pass none.
    v("decorLayout", record.decorLayout, kDecorLayoutMinBytes);
    v("extraNames", record.extraNames);
    v("wallSurface", record.wallSurface);
    v("objectStates", record.objectStates, kObjectStateMinBytes);
    v("generatedItems", record.generatedItems);
    v("helpersFound", record.helpersFound);
    v("moneyEarned", record.moneyEarned);
    v("itemsFound", record.itemsFound);
    v("timeUsed", record.timeUsed);
    v("miniMoney", record.miniMoney);
    v("extraFloat", record.extraFloat);
    v("shoppersLost", record.shoppersLost);
    v("moneyGoal", record.moneyGoal);
}

// Level entries are stored behind their level name, the variables behind their key.
template <class V, RecordOf<CPlayerProfile> R>
void VisitFields(V& v, R& profile) {
    v("shownComics", profile.shownComics);
    v("decorGoalRewards", profile.decorGoalRewards);
    // The entry minimum is kLevelProgressMinBytes plus 1, so it follows changes to that constant.
    v.Keyed("levelProgress", profile.levelProgress, 1 + kLevelProgressMinBytes);
    v("shownRoomUnlocks", profile.shownRoomUnlocks);
    v("decorRatings", profile.decorRatings);
    v.Keyed("stringVars", profile.stringVars, 5);
    v("shownTutorials", profile.shownTutorials);
    v.Keyed("numberVars", profile.numberVars, 8);
    v("name", profile.name);
    v("visitedDecorRooms", profile.visitedDecorRooms);
}

template <class V, RecordOf<CPlayersRecord> R>
void VisitFields(V& v, R& record) {
    v("namedValues", record.namedValues, kNamedValueMinBytes);
    // The profiles map goes through Table, while the maps inside a profile go through Keyed.
    v.Table("profiles", record.profiles, kPlayerProfileMinBytes);
    v("currentName", record.currentName);
    v("dataVersion", record.dataVersion);
}

void ReadNamedValue(ZQ::CInputStream& in, CNamedValueRecord& record);
void WriteNamedValue(ZQ::COutputStream& out, const CNamedValueRecord& record);
void ReadDecorLayoutRecord(ZQ::CInputStream& in, CDecorLayoutRecord& record);
void WriteDecorLayoutRecord(ZQ::COutputStream& out, const CDecorLayoutRecord& record);
void ReadObjectStateRecord(ZQ::CInputStream& in, CObjectStateRecord& record);
void WriteObjectStateRecord(ZQ::COutputStream& out, const CObjectStateRecord& record);
void ReadLevelProgress(ZQ::CInputStream& in, CLevelProgressRecord& record);
void WriteLevelProgress(ZQ::COutputStream& out, const CLevelProgressRecord& record);
void ReadPlayerProfile(ZQ::CInputStream& in, CPlayerProfile& profile);
// Level entries are written sorted by name, so equal profiles give equal bytes.
void WritePlayerProfile(ZQ::COutputStream& out, const CPlayerProfile& profile);
// Fills the record in place; callers that must not lose their record on damaged data read
// into a fresh record and keep it only when the stream has not failed (see SaveData.h).
void ReadPlayersRecord(ZQ::CInputStream& in, CPlayersRecord& record);
// Profiles are written sorted by name.
void WritePlayersRecord(ZQ::COutputStream& out, const CPlayersRecord& record);

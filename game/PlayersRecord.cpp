#include "game/PlayersRecord.h"

#include <algorithm>

#include "framework/streams/StreamEncoding.h"
#include "game/DataStreams.h"

namespace {

// Keys of a hash map in ascending order: the written file must not depend on hash order.
template <class TMap>
std::vector<const typename TMap::value_type*> SortedEntries(const TMap& map) {
    std::vector<const typename TMap::value_type*> entries;
    entries.reserve(map.size());
    for (const auto& entry : map)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    return entries;
}

}  // namespace

void ReadNamedValue(ZQ::CInputStream& in, CNamedValueRecord& record) {
    ZQ::ReadString(record.name, in);
    record.value = ZQ::ReadFloat(in);
}

void WriteNamedValue(ZQ::COutputStream& out, const CNamedValueRecord& record) {
    ZQ::WriteString(record.name, out);
    ZQ::WriteFloat(record.value, out);
}

void ReadDecorLayoutRecord(ZQ::CInputStream& in, CDecorLayoutRecord& record) {
    ZQ::ReadString(record.itemName, in);
    record.flag = ZQ::ReadBool(in);
    record.column = ZQ::ReadInt32(in);
    record.row = ZQ::ReadInt32(in);
    record.rotated = ZQ::ReadBool(in);
    record.stackValue = ZQ::ReadInt32(in);
}

void WriteDecorLayoutRecord(ZQ::COutputStream& out, const CDecorLayoutRecord& record) {
    ZQ::WriteString(record.itemName, out);
    ZQ::WriteBool(record.flag, out);
    ZQ::WriteBigEndianInt32(record.column, out);
    ZQ::WriteBigEndianInt32(record.row, out);
    ZQ::WriteBool(record.rotated, out);
    ZQ::WriteBigEndianInt32(record.stackValue, out);
}

void ReadObjectStateRecord(ZQ::CInputStream& in, CObjectStateRecord& record) {
    record.flag = ZQ::ReadBool(in);
    record.value = ZQ::ReadInt32(in);
    ZQ::ReadString(record.objectName, in);
}

void WriteObjectStateRecord(ZQ::COutputStream& out, const CObjectStateRecord& record) {
    ZQ::WriteBool(record.flag, out);
    ZQ::WriteBigEndianInt32(record.value, out);
    ZQ::WriteString(record.objectName, out);
}

void ReadLevelProgress(ZQ::CInputStream& in, CLevelProgressRecord& record) {
    ZQ::ReadString(record.floorSurface, in);
    ReadList(in, record.decorLayout, kDecorLayoutMinBytes, ReadDecorLayoutRecord);
    ReadStringList(in, record.extraNames);
    ZQ::ReadString(record.wallSurface, in);
    ReadList(in, record.objectStates, kObjectStateMinBytes, ReadObjectStateRecord);
    ReadStringList(in, record.generatedItems);
    record.helpersFound = ZQ::ReadInt32(in);
    record.moneyEarned = ZQ::ReadFloat(in);
    record.itemsFound = ZQ::ReadInt32(in);
    record.timeUsed = ZQ::ReadFloat(in);
    record.miniMoney = ZQ::ReadInt32(in);
    record.extraFloat = ZQ::ReadFloat(in);
    record.shoppersLost = ZQ::ReadInt32(in);
    record.moneyGoal = ZQ::ReadFloat(in);
}

void WriteLevelProgress(ZQ::COutputStream& out, const CLevelProgressRecord& record) {
    ZQ::WriteString(record.floorSurface, out);
    WriteList(out, record.decorLayout, WriteDecorLayoutRecord);
    WriteStringList(out, record.extraNames);
    ZQ::WriteString(record.wallSurface, out);
    WriteList(out, record.objectStates, WriteObjectStateRecord);
    WriteStringList(out, record.generatedItems);
    ZQ::WriteBigEndianInt32(record.helpersFound, out);
    ZQ::WriteFloat(record.moneyEarned, out);
    ZQ::WriteBigEndianInt32(record.itemsFound, out);
    ZQ::WriteFloat(record.timeUsed, out);
    ZQ::WriteBigEndianInt32(record.miniMoney, out);
    ZQ::WriteFloat(record.extraFloat, out);
    ZQ::WriteBigEndianInt32(record.shoppersLost, out);
    ZQ::WriteFloat(record.moneyGoal, out);
}

void ReadPlayerProfile(ZQ::CInputStream& in, CPlayerProfile& profile) {
    ReadStringList(in, profile.shownComics);
    ReadInt32List(in, profile.decorGoalRewards);
    profile.levelProgress.clear();
    int32_t levels = ZQ::ReadCount(in, 1 + kLevelProgressMinBytes);
    for (int32_t i = 0; i < levels && !in.Failed(); ++i) {
        std::string levelName;
        ZQ::ReadString(levelName, in);
        ReadLevelProgress(in, profile.levelProgress[levelName]);
    }
    ReadStringList(in, profile.shownRoomUnlocks);
    ReadInt32List(in, profile.decorRatings);
    profile.stringVars.clear();
    int32_t texts = ZQ::ReadCount(in, 5);
    for (int32_t i = 0; i < texts && !in.Failed(); ++i) {
        int32_t key = ZQ::ReadInt32(in);
        ZQ::ReadString(profile.stringVars[key], in);
    }
    ReadStringList(in, profile.shownTutorials);
    profile.numberVars.clear();
    int32_t numbers = ZQ::ReadCount(in, 8);
    for (int32_t i = 0; i < numbers && !in.Failed(); ++i) {
        int32_t key = ZQ::ReadInt32(in);
        profile.numberVars[key] = ZQ::ReadFloat(in);
    }
    ZQ::ReadWideString(profile.name, in);
    ReadStringList(in, profile.visitedDecorRooms);
}

void WritePlayerProfile(ZQ::COutputStream& out, const CPlayerProfile& profile) {
    WriteStringList(out, profile.shownComics);
    WriteInt32List(out, profile.decorGoalRewards);
    ZQ::WriteBigEndianInt32(static_cast<int32_t>(profile.levelProgress.size()), out);
    for (const auto* entry : SortedEntries(profile.levelProgress)) {
        ZQ::WriteString(entry->first, out);
        WriteLevelProgress(out, entry->second);
    }
    WriteStringList(out, profile.shownRoomUnlocks);
    WriteInt32List(out, profile.decorRatings);
    ZQ::WriteBigEndianInt32(static_cast<int32_t>(profile.stringVars.size()), out);
    for (const auto& [key, text] : profile.stringVars) {
        ZQ::WriteBigEndianInt32(key, out);
        ZQ::WriteString(text, out);
    }
    WriteStringList(out, profile.shownTutorials);
    ZQ::WriteBigEndianInt32(static_cast<int32_t>(profile.numberVars.size()), out);
    for (const auto& [key, number] : profile.numberVars) {
        ZQ::WriteBigEndianInt32(key, out);
        ZQ::WriteFloat(number, out);
    }
    ZQ::WriteWideString(profile.name, out);
    WriteStringList(out, profile.visitedDecorRooms);
}

void ReadPlayersRecord(ZQ::CInputStream& in, CPlayersRecord& record) {
    ReadList(in, record.namedValues, kNamedValueMinBytes, ReadNamedValue);
    record.profiles.clear();
    int32_t count = ZQ::ReadCount(in, kPlayerProfileMinBytes);
    for (int32_t i = 0; i < count && !in.Failed(); ++i) {
        CPlayerProfile profile;
        ReadPlayerProfile(in, profile);
        // Stored under the name the profile carries; a later profile of the same name wins.
        std::wstring key = profile.name;
        record.profiles.insert_or_assign(std::move(key), std::move(profile));
    }
    ZQ::ReadWideString(record.currentName, in);
    record.dataVersion = ZQ::ReadInt32(in);
}

void WritePlayersRecord(ZQ::COutputStream& out, const CPlayersRecord& record) {
    WriteList(out, record.namedValues, WriteNamedValue);
    ZQ::WriteBigEndianInt32(static_cast<int32_t>(record.profiles.size()), out);
    for (const auto* entry : SortedEntries(record.profiles))
        WritePlayerProfile(out, entry->second);
    ZQ::WriteWideString(record.currentName, out);
    ZQ::WriteBigEndianInt32(record.dataVersion, out);
}

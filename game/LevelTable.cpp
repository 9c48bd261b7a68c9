#include "game/LevelTable.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/streams/StreamEncoding.h"
#include "game/DataStreams.h"
#include "platform/Log.h"

TLevelTable LevelTable;
TLevelKindTable LevelKindTable;
std::string TestLevelName;

namespace {

template <class TTable>
std::vector<const typename TTable::value_type*> SortedByName(const TTable& table) {
    std::vector<const typename TTable::value_type*> entries;
    entries.reserve(table.size());
    for (const auto& entry : table)
        entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });
    return entries;
}

}  // namespace

bool ReadLevelsDataTables(ZQ::CInputStream& in, CLevelsDataTables& tables) {
    int32_t levels = ZQ::ReadCount(in, kLevelDataMinBytes);
    tables.levels.clear();
    for (int32_t i = 0; i < levels && !in.Failed(); ++i) {
        CLevelData level;
        ReadLevelData(in, level);
        std::string name = level.name;
        tables.levels.insert_or_assign(std::move(name), std::move(level));
    }
    int32_t kinds = ZQ::ReadCount(in, kLevelKindMinBytes);
    tables.kinds.clear();
    for (int32_t i = 0; i < kinds && !in.Failed(); ++i) {
        CLevelKindData kind;
        ReadLevelKind(in, kind);
        std::string name = kind.name;
        tables.kinds.insert_or_assign(std::move(name), std::move(kind));
    }
    ZQ::ReadString(tables.testLevelName, in);
    return !in.Failed();
}

void WriteLevelsData(ZQ::COutputStream& out, const CLevelsDataTables& tables) {
    ZQ::WriteBigEndianInt32(static_cast<int32_t>(tables.levels.size()), out);
    for (const auto* entry : SortedByName(tables.levels))
        WriteLevelData(out, entry->second);
    ZQ::WriteBigEndianInt32(static_cast<int32_t>(tables.kinds.size()), out);
    for (const auto* entry : SortedByName(tables.kinds))
        WriteLevelKind(out, entry->second);
    ZQ::WriteString(tables.testLevelName, out);
}

bool ReadLevelsData(ZQ::CInputStream& in) {
    CLevelsDataTables tables;
    if (!ReadLevelsDataTables(in, tables)) {
        ZQ::Platform::Log("Level data damaged or truncated (%lld bytes left); tables left as they were",
                          static_cast<long long>(in.Remaining()));
        return false;
    }
    LevelTable = std::move(tables.levels);
    LevelKindTable = std::move(tables.kinds);
    TestLevelName = std::move(tables.testLevelName);
    return true;
}

bool LoadLevelsDataFile(const std::string& fileName) {
    ZQ::THolder<ZQ::IDataInputStream> stream = OpenDataTableFile(fileName);
    return stream && ReadLevelsData(*stream);
}

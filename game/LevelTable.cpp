/*
 * Loads the level table, the level-kind table and the test level name from a stream, and writes
 * them back in the same order. ReadLevelsData first parses into a local CLevelsDataTables. It
 * moves the parts into the three globals only when the stream has not failed, so damaged data
 * leaves the earlier tables in place.
 */
#include "game/LevelTable.h"

#include <utility>

#include "framework/streams/StreamEncoding.h"
#include "game/DataStreams.h"
#include "platform/Log.h"

TLevelTable LevelTable;
TLevelKindTable LevelKindTable;
std::string TestLevelName;

bool ReadLevelsDataTables(ZQ::CInputStream& in, CLevelsDataTables& tables) {
    ReadTable(in, tables.levels, kLevelDataMinBytes);
    ReadTable(in, tables.kinds, kLevelKindMinBytes);
    ZQ::ReadString(tables.testLevelName, in);
    // The stream's failure state is tested once, after all three reads, so a failure in either
    // table is still caught here.
    return !in.Failed();
}

void WriteLevelsData(ZQ::COutputStream& out, const CLevelsDataTables& tables) {
    WriteTable(out, tables.levels);
    WriteTable(out, tables.kinds);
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
    // A null stream short-circuits to false, and nothing is read.
    return stream && ReadLevelsData(*stream);
}

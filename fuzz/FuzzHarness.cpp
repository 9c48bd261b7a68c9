/*
 * Checks the data-table readers against the invariants stated in the header. FuzzGameData,
 * FuzzLevelsData and FuzzLibData first fill the live tables with sentinel values, then read the
 * input into them while a CLogCounter counts log lines. After a failure they require exactly one
 * line and untouched sentinels; after a success they require no lines and a stable round trip
 * through WritesStably. FuzzPlayersRecord reads into a local record and accepts any failed stream.
 * FuzzSettingsFile reads four int32 before the save data and writes them back in front.
 */
#include "fuzz/FuzzHarness.h"

#include <string>

#include "framework/streams/StreamEncoding.h"
#include "fuzz/LogCounter.h"
#include "game/GameData.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "game/SaveData.h"
#include "platform/Log.h"

namespace {

// Builds a record with one value in each part, so a failed read that changes any part no longer
// compares equal.
CPlayersRecord SentinelPlayers(int32_t version) {
    CPlayersRecord players;
    players.namedValues.push_back({"sentinel", 1.5f});
    CPlayerProfile& profile = players.profiles[L"Keeper"];
    profile.name = L"Keeper";
    profile.numberVars[11] = 42.0f;
    profile.levelProgress["Stage1_1"].itemsFound = 3;
    players.currentName = L"Keeper";
    players.dataVersion = version;
    return players;
}

void SetSentinelGameData() {
    NamedExpressionTable = {{"sentinel", {}}};
    ShapeGroupTable.clear();
    PointListTable = {{"sentinel", {{{1.0f, 2.0f}}, "sentinel"}}};
    FlowRules.assign(1, CFlowRuleData{});
    FlowRules[0].eventName = "sentinel";
    PlayersRecord = SentinelPlayers(7);
}

// Compares against a fresh SentinelPlayers(7), the same record SetSentinelGameData stored.
bool GameDataIsSentinel() {
    return NamedExpressionTable.size() == 1 && NamedExpressionTable.count("sentinel") &&
           ShapeGroupTable.empty() && PointListTable.size() == 1 && FlowRules.size() == 1 &&
           FlowRules[0].eventName == "sentinel" && PlayersRecord == SentinelPlayers(7);
}

// Writes, reads back and writes again; both writes must agree.
template <class TTables, class TRead, class TWrite>
bool WritesStably(const TTables& tables, TRead read, TWrite write) {
    ZQ::CMemoryOutputStream first;
    write(first, tables);
    ZQ::CMemoryInputStream in(first.Bytes());
    TTables again;
    // A read that fails on bytes just written breaks the invariant.
    if (!read(in, again)) return false;
    ZQ::CMemoryOutputStream second;
    write(second, again);
    // The two byte streams are compared rather than the two records, so only the written form has
    // to be stable.
    return first.Bytes() == second.Bytes();
}

}  // namespace

bool FuzzGameData(const uint8_t* data, size_t size, std::vector<std::string>* log) {
    SetSentinelGameData();
    ZQ::CMemoryInputStream in(data, size);
    bool ok;
    int lines;
    {
        CLogCounter counter(log);
        ok = ReadGameData(in);
        // Lines are taken inside the block, before the counter's destructor restores the default
        // sink, so the round trip below is not counted.
        lines = counter.Lines();
    }
    if (!ok) return lines == 1 && GameDataIsSentinel();
    CGameDataTables tables{NamedExpressionTable, ShapeGroupTable, PointListTable, FlowRules, PlayersRecord};
    return lines == 0 && WritesStably(tables, ReadGameDataTables, WriteGameData);
}

bool FuzzLevelsData(const uint8_t* data, size_t size, std::vector<std::string>* log) {
    LevelTable = {{"sentinel", {}}};
    LevelKindTable.clear();
    TestLevelName = "sentinel";
    ZQ::CMemoryInputStream in(data, size);
    bool ok;
    int lines;
    {
        CLogCounter counter(log);
        ok = ReadLevelsData(in);
        lines = counter.Lines();
    }
    if (!ok)
        return lines == 1 && LevelTable.size() == 1 && LevelTable.count("sentinel") &&
               LevelKindTable.empty() && TestLevelName == "sentinel";
    CLevelsDataTables tables{LevelTable, LevelKindTable, TestLevelName};
    return lines == 0 && WritesStably(tables, ReadLevelsDataTables, WriteLevelsData);
}

bool FuzzLibData(const uint8_t* data, size_t size, std::vector<std::string>* log) {
    ItemLibrary = {{"sentinel", {}}};
    ZQ::CMemoryInputStream in(data, size);
    bool ok;
    int lines;
    {
        CLogCounter counter(log);
        ok = ReadLibData(in);
        lines = counter.Lines();
    }
    if (!ok) return lines == 1 && ItemLibrary.size() == 1 && ItemLibrary.count("sentinel");
    return lines == 0 && WritesStably(ItemLibrary, ReadItemLibrary, WriteLibData);
}

bool FuzzPlayersRecord(const uint8_t* data, size_t size, std::vector<std::string>* log) {
    ZQ::CMemoryInputStream in(data, size);
    CPlayersRecord players;
    {
        CLogCounter counter(log);
        ReadPlayersRecord(in, players);
    }
    // A failed read has no log-count or unchanged-data check here; only successful reads go on to
    // the round trip.
    if (in.Failed()) return true;
    // Adapts the void reader to the bool-returning reader that WritesStably expects.
    auto read = [](ZQ::CInputStream& s, CPlayersRecord& record) {
        ReadPlayersRecord(s, record);
        return !s.Failed();
    };
    return WritesStably(players, read, WritePlayersRecord);
}

bool FuzzSettingsFile(const uint8_t* data, size_t size, std::vector<std::string>* log) {
    ZQ::CMemoryInputStream in(data, size);
    int32_t settings[4];
    for (int32_t& value : settings)
        value = ZQ::ReadInt32(in);
    // Seeded with the accepted data version, as the read lambda below also sets. A rejected file
    // must leave this record exactly as seeded.
    CPlayersRecord players = SentinelPlayers(kFuzzDataVersion);
    ESaveDataResult result;
    int lines;
    {
        CLogCounter counter(log);
        result = ReadSavedPlayers(in, players);
        lines = counter.Lines();
    }
    if (result != SAVE_DATA_LOADED) return players == SentinelPlayers(kFuzzDataVersion) && lines == 1;
    if (lines != 0) return false;
    // What the next save writes must load again and write the same bytes.
    auto write = [&settings](ZQ::COutputStream& out, const CPlayersRecord& record) {
        // Writes the four values read from the input back unchanged, so the bytes keep the
        // settings-file layout.
        for (int32_t value : settings)
            ZQ::WriteBigEndianInt32(value, out);
        WriteSavedPlayers(out, record);
    };
    auto read = [](ZQ::CInputStream& s, CPlayersRecord& record) {
        // Skips the settings without checking them, since the write lambda always reproduces them.
        for (int i = 0; i < 4; ++i)
            ZQ::ReadInt32(s);
        record.dataVersion = kFuzzDataVersion;
        return ReadSavedPlayers(s, record) == SAVE_DATA_LOADED;
    };
    return WritesStably(players, read, write);
}

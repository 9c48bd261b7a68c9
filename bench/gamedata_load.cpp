// Load time of the level and item tables at the size of a full game (200 levels of 100 objects,
// 2000 items), each against its floor: the same file's bytes from the same source, parsed by the
// same record field lists (game/RecordFields.h) into the same tables, by a plain decoder off a byte
// pointer (bench/PlainDecoder.h) in place of the framework's streams. A floor counts only when its
// tables equal the load's. Printed beside them, as what it is, the copy of the file's bytes alone.
// And the save of ten players with 200 level records each through the atomic file replace, which
// waits for the disk, against the same players encoded to memory alone: both their wall and their
// CPU time, each compared with its like. In ms, with the throughput of each: bytes of the file and
// records (levels, items, players) per second, the save's over wall time.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/CpuTimeReporter.h"
#include "bench/PlainDecoder.h"
#include "framework/base/StringUtil.h"
#include "framework/streams/BlobSource.h"
#include "framework/streams/DataFileStreams.h"
#include "framework/streams/StreamEncoding.h"
#include "game/DataStreams.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "game/SaveData.h"

namespace {

std::string g_levelsFile, g_libFile;
const std::string* g_file = &g_levelsFile;  // what the blob source hands out
uintmax_t g_saveBytes = 0;

void* LoadBenchFile(const char*, uint32_t* size) {
    void* data = std::malloc(g_file->size());
    std::memcpy(data, g_file->data(), g_file->size());
    *size = static_cast<uint32_t>(g_file->size());
    return data;
}

const ZQ::CBlobSource kBenchSource{LoadBenchFile, std::free};

// The field-list visitor of the floor: what game/DataStreams.h's CFieldReader reads, in the same
// order and with the same checks, taken off a CPlainDecoder.
class CPlainFieldReader {
public:
    explicit CPlainFieldReader(ZQ::Bench::CPlainDecoder& in) : m_in(in) {}

    void operator()(const char*, int32_t& value) { value = m_in.Int32(); }
    void operator()(const char*, float& value) { value = m_in.Float(); }
    void operator()(const char*, bool& value) { value = m_in.Bool(); }
    void operator()(const char*, std::string& text) { m_in.String(text); }
    void operator()(const char*, std::wstring& text) { m_in.Wide(text); }
    void operator()(const char*, std::vector<int32_t>& list) {
        List(list, 4, [this](int32_t& value) { value = m_in.Int32(); });
    }
    void operator()(const char*, std::vector<std::string>& list) {
        List(list, 1, [this](std::string& text) { m_in.String(text); });
    }
    void operator()(const char*, std::vector<uint8_t>& bytes) {
        const int32_t count = m_in.Count(1);
        const uint8_t* at = m_in.Take(static_cast<size_t>(count));
        if (at)
            bytes.assign(at, at + count);
        else
            bytes.clear();
    }
    void operator()(const char*, std::vector<ZQ::TPoint<float>>& points) {
        List(points, kPointBytes, [this](ZQ::TPoint<float>& point) {
            m_in.Skip(1);
            point.x = m_in.Float();
            point.y = m_in.Float();
        });
    }
    template <class R>
    void operator()(const char*, R& record) {
        VisitFields(*this, record);
    }
    template <class R>
    void operator()(const char*, std::vector<R>& list, int minBytes) {
        List(list, minBytes, [this](R& record) { VisitFields(*this, record); });
    }
    void Tag() { m_in.Skip(1); }
    template <size_t N>
    void FloatBlocks(const char*, std::array<float, N>& floats, size_t first) {
        for (size_t i = 0; i < N; ++i) {
            if (i == 0 || i == first) m_in.Skip(1);
            floats[i] = m_in.Float();
        }
    }
    void Cells(const char*, std::vector<int32_t>& cells) { (*this)(nullptr, cells); }

private:
    template <class T, class TRead>
    void List(std::vector<T>& list, int minElementBytes, TRead read) {
        const int32_t count = m_in.Count(minElementBytes);
        list.clear();
        list.reserve(static_cast<size_t>(std::min<int32_t>(count, 256)));
        for (int32_t i = 0; i < count && !m_in.Failed(); ++i)
            read(list.emplace_back());
    }

    ZQ::Bench::CPlainDecoder& m_in;
};

template <class TTable>
void PlainTable(ZQ::Bench::CPlainDecoder& in, TTable& table, int minRecordBytes) {
    const int32_t count = in.Count(minRecordBytes);
    table.clear();
    CPlainFieldReader reader(in);
    for (int32_t i = 0; i < count && !in.Failed(); ++i) {
        typename TTable::mapped_type record;
        VisitFields(reader, record);
        auto name = record.name;
        table.insert_or_assign(std::move(name), std::move(record));
    }
}

// What the floors fill, kept from one load to the next as the game keeps its tables.
CLevelsDataTables g_floorLevels;
TItemLibrary g_floorLibrary;

// The file from the blob source, parsed into fresh tables that then replace the kept ones.
template <typename TTables, typename TParse>
bool FloorLoad(const char* file, TTables& kept, TParse parse) {
    uint32_t size = 0;
    void* data = kBenchSource.Load(file, &size);
    ZQ::Bench::CPlainDecoder in(data, size);
    TTables tables;
    parse(in, tables);
    kBenchSource.Free(data);
    if (in.Failed()) return false;
    kept = std::move(tables);
    return true;
}

bool FloorLoadLevels() {
    return FloorLoad("levelsdata.bin", g_floorLevels,
                     [](ZQ::Bench::CPlainDecoder& in, CLevelsDataTables& tables) {
                         PlainTable(in, tables.levels, kLevelDataMinBytes);
                         PlainTable(in, tables.kinds, kLevelKindMinBytes);
                         in.String(tables.testLevelName);
                     });
}

bool FloorLoadLib() {
    return FloorLoad("libdata.bin", g_floorLibrary, [](ZQ::Bench::CPlainDecoder& in, TItemLibrary& library) {
        PlainTable(in, library, kItemDataMinBytes);
    });
}

// Bytes and records handled per second (the console shows them as bytes_per_second and
// items_per_second).
void Throughput(benchmark::State& state, uintmax_t bytes, size_t records) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(records));
}

std::string FullLevelsData() {
    CLevelsDataTables tables;
    for (int l = 0; l < 200; ++l) {
        CLevelData level;
        level.name = "Stage" + std::to_string(l / 10 + 1) + "_" + std::to_string(l % 10 + 1);
        level.sceneName = level.name + ".room";
        level.kindName = "sort";
        level.theme = "A room of the house";
        level.parameters = {"granny", "collector", "kid"};
        level.goals = {{{{"task_1", {"decor.armchair", "decor.lamp"}}, {"task_2", {"decor.rug"}}}, "goal"}};
        level.shopperCards = {{"granny", {{"Stage1_1.vase", 2, L"A vase for my roses"}}, 20.0f}};
        level.gridPoints = {{0.0f, -200.0f}, {500.0f, 50.0f}};
        level.gridCells.assign(2500, 0);
        for (int o = 0; o < 100; ++o) {
            CLevelObjectData object;
            object.itemName = level.name + ".object_" + std::to_string(o);
            object.x = static_cast<float>(o * 7);
            object.y = static_cast<float>(o * 3);
            object.scaleX = object.scaleY = object.opacity = 1.0f;
            object.layer = o;
            level.objects.push_back(object);
        }
        std::string name = level.name;
        tables.levels[name] = std::move(level);
    }
    tables.kinds["sort"] = {'S', 0, "sort"};
    ZQ::CMemoryOutputStream out;
    WriteLevelsData(out, tables);
    return out.Bytes();
}

std::string FullLibData() {
    TItemLibrary library;
    for (int i = 0; i < 2000; ++i) {
        CItemData item;
        item.name = "item_" + std::to_string(i);
        item.displayName = L"Item " + std::to_wstring(i);
        item.description = L"A thing that can be found, sold or placed in a room.";
        item.footprintWidth = 2;
        item.footprintHeight = 1;
        item.footprint.rowCount = 40;
        item.footprint.rowLength = 30;
        item.footprint.cells.assign(1200, 1);
        item.price = 25.0f;
        item.repairedPrice = 40.0f;
        library[item.name] = std::move(item);
    }
    ZQ::CMemoryOutputStream out;
    WriteLibData(out, library);
    return out.Bytes();
}

CPlayersRecord FullPlayers() {
    CPlayersRecord players;
    players.dataVersion = 3;
    for (int p = 0; p < 10; ++p) {
        std::wstring name = L"Player " + std::to_wstring(p);
        CPlayerProfile& profile = players.profiles[name];
        profile.name = name;
        for (int k = 0; k < 20; ++k)
            profile.numberVars[k] = static_cast<float>(k);
        profile.stringVars[9] = "Stage1_1";
        for (int l = 0; l < 200; ++l) {
            CLevelProgressRecord& record =
                profile
                    .levelProgress["Stage" + std::to_string(l / 10 + 1) + "_" + std::to_string(l % 10 + 1)];
            record.generatedItems = {"item_1", "item_2", "item_3", "item_4", "item_5"};
            record.objectStates = {{true, 1, "item_1"}, {false, 2, "item_2"}};
            record.decorLayout = {{"decor.armchair", false, 10, 12, false, 0}};
            record.moneyEarned = 120.0f;
            record.itemsFound = 5;
        }
    }
    return players;
}

void BM_LoadLevelsData(benchmark::State& state) {
    g_file = &g_levelsFile;
    ZQ::SetBlobSource(&kBenchSource);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadLevelsDataFile("levelsdata.bin"));
    ZQ::SetBlobSource(nullptr);
    state.counters["file_kb"] = static_cast<double>(g_file->size()) / 1024.0;
    state.counters["levels"] = static_cast<double>(LevelTable.size());
    Throughput(state, g_file->size(), LevelTable.size());
}
BENCHMARK(BM_LoadLevelsData)->Unit(benchmark::kMillisecond);

void BM_LoadLibData(benchmark::State& state) {
    g_file = &g_libFile;
    ZQ::SetBlobSource(&kBenchSource);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadLibDataFile("libdata.bin"));
    ZQ::SetBlobSource(nullptr);
    state.counters["file_kb"] = static_cast<double>(g_file->size()) / 1024.0;
    state.counters["items"] = static_cast<double>(ItemLibrary.size());
    Throughput(state, g_file->size(), ItemLibrary.size());
}
BENCHMARK(BM_LoadLibData)->Unit(benchmark::kMillisecond);

void BM_LevelsFloor(benchmark::State& state) {
    g_file = &g_levelsFile;
    for (auto _ : state)
        benchmark::DoNotOptimize(FloorLoadLevels());
    Throughput(state, g_file->size(), g_floorLevels.levels.size());
}
BENCHMARK(BM_LevelsFloor)->Unit(benchmark::kMillisecond);

void BM_LibFloor(benchmark::State& state) {
    g_file = &g_libFile;
    for (auto _ : state)
        benchmark::DoNotOptimize(FloorLoadLib());
    Throughput(state, g_file->size(), g_floorLibrary.size());
}
BENCHMARK(BM_LibFloor)->Unit(benchmark::kMillisecond);

// A table's bytes copied through the same source and freed, nothing parsed: the memory's speed.
void CopyBytes(benchmark::State& state, const std::string& file) {
    g_file = &file;
    for (auto _ : state) {
        uint32_t size = 0;
        void* data = kBenchSource.Load("table", &size);
        benchmark::DoNotOptimize(data);
        benchmark::ClobberMemory();
        kBenchSource.Free(data);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}

void BM_CopyLevelsBytes(benchmark::State& state) {
    CopyBytes(state, g_levelsFile);
}
BENCHMARK(BM_CopyLevelsBytes)->Unit(benchmark::kMillisecond);

void BM_CopyLibBytes(benchmark::State& state) {
    CopyBytes(state, g_libFile);
}
BENCHMARK(BM_CopyLibBytes)->Unit(benchmark::kMillisecond);

// The save as the game makes it: four settings values and the players, through the atomic
// file replace. It waits for the disk, so it is timed by the wall clock.
void BM_SavePlayers(benchmark::State& state) {
    CPlayersRecord players = FullPlayers();
    // Of this run alone: benchmarks of several checkouts may run at once.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quillory_bench_Setting_" + std::to_string(getpid()));
    for (auto _ : state) {
        ZQ::THolder<ZQ::IDataOutputStream> out = ZQ::CreateDataOutputStream();
        if (!out->OpenW(ZQ::Utf8ToWide(path.string()))) {
            state.SkipWithError("cannot write the save file");
            break;
        }
        for (int32_t value : {80, 20, 0, 1})
            ZQ::WriteBigEndianInt32(value, *out);
        WriteSavedPlayers(*out, players);
        benchmark::DoNotOptimize(out->Close());
    }
    std::error_code error;
    const uintmax_t bytes = std::filesystem::file_size(path, error);
    g_saveBytes = error ? 0 : bytes;
    state.counters["file_kb"] = static_cast<double>(g_saveBytes) / 1024.0;
    Throughput(state, g_saveBytes, players.profiles.size());
    std::filesystem::remove(path, error);
}
BENCHMARK(BM_SavePlayers)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same players written to memory only, to tell the encoding from the file system.
void BM_WritePlayersToMemory(benchmark::State& state) {
    CPlayersRecord players = FullPlayers();
    size_t bytes = 0;
    for (auto _ : state) {
        ZQ::CMemoryOutputStream out;
        WriteSavedPlayers(out, players);
        bytes = out.Bytes().size();
        benchmark::DoNotOptimize(bytes);
    }
    Throughput(state, bytes, players.profiles.size());
}
BENCHMARK(BM_WritePlayersToMemory)->Unit(benchmark::kMillisecond);

double Ratio(double a, double b) {
    return b > 0 ? a / b : 0.0;
}

class CTableReporter : public ZQ::Bench::CCpuTimeReporter {
public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double kb = 1024.0;
        for (const auto& [what, load, floor, copy, bytes] :
             {CTable{"level table", "BM_LoadLevelsData", "BM_LevelsFloor", "BM_CopyLevelsBytes",
                     &g_levelsFile},
              CTable{"item table", "BM_LoadLibData", "BM_LibFloor", "BM_CopyLibBytes", &g_libFile}}) {
            if (!Measured({load, floor, copy})) continue;
            std::printf(
                "CPU per load of the %s (%.0f KB): %.2f ms, %.2f x the plain decoding floor (%.2f ms); the "
                "copy of its bytes alone %.3f ms\n",
                what, static_cast<double>(bytes->size()) / kb, Cpu(load), Ratio(Cpu(load), Cpu(floor)),
                Cpu(floor), Cpu(copy));
        }
        const std::string save = "BM_SavePlayers/real_time", encode = "BM_WritePlayersToMemory";
        if (!Measured({save, encode})) return;
        std::printf(
            "Save of %.0f KB: %.2f ms wall (it waits for the disk), %.2f ms CPU, %.1f MB/s over wall time; "
            "encoding the same players to memory alone %.2f ms wall, %.2f ms CPU; the save over the "
            "encoding: %.1f x in wall time, %.1f x in CPU time\n",
            static_cast<double>(g_saveBytes) / kb, Real(save), Cpu(save),
            Real(save) > 0 ? static_cast<double>(g_saveBytes) / 1048576.0 / (Real(save) / 1000.0) : 0.0,
            Real(encode), Cpu(encode), Ratio(Real(save), Real(encode)), Ratio(Cpu(save), Cpu(encode)));
    }

private:
    struct CTable {
        const char* what;
        std::string load, floor, copy;
        const std::string* bytes;
    };
};

// The fixture as it says: the tables load at their full size, and the floors fill equal tables.
bool Setup() {
    const char* const what = "data-table set-up";
    g_levelsFile = FullLevelsData();
    g_libFile = FullLibData();
    ZQ::SetBlobSource(&kBenchSource);
    g_file = &g_levelsFile;
    const bool levels = LoadLevelsDataFile("levelsdata.bin") && FloorLoadLevels();
    g_file = &g_libFile;
    const bool lib = LoadLibDataFile("libdata.bin") && FloorLoadLib();
    ZQ::SetBlobSource(nullptr);
    if (!levels || !lib) return ZQ::Bench::SetupFailed(what, "a table did not load");
    if (LevelTable.size() != 200 || ItemLibrary.size() != 2000)
        return ZQ::Bench::SetupFailed(what, "the tables hold " + std::to_string(LevelTable.size()) +
                                                " levels and " + std::to_string(ItemLibrary.size()) +
                                                " items, not 200 and 2000");
    if (g_floorLevels.levels != LevelTable || g_floorLevels.kinds != LevelKindTable ||
        g_floorLevels.testLevelName != TestLevelName || g_floorLibrary != ItemLibrary)
        return ZQ::Bench::SetupFailed(what, "a floor's tables differ from the load's");
    return true;
}

void Teardown() {}

}  // namespace

int main(int argc, char** argv) {
    CTableReporter reporter;
    return ZQ::Bench::RunBenchmarks(argc, argv, "data-table", &Setup, &Teardown, reporter);
}

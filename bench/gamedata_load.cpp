// Load time of the level and item tables at the size of a full game (200 levels of 100
// objects, 2000 items), each against its anchor: the same file's bytes read into memory as the
// load gets them (the blob source's copy), nothing parsed. And the save of ten players with 200
// level records each through the atomic file replace, which waits for the disk: its wall time,
// its CPU time, and the same players encoded to memory alone. In ms, with the throughput of each:
// bytes of the file and records (levels, items, players) per second, the save's over wall time.
// Closing lines print the loads over their anchors and the save over the encoding.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/CpuTimeReporter.h"
#include "framework/base/StringUtil.h"
#include "framework/streams/BlobSource.h"
#include "framework/streams/DataFileStreams.h"
#include "framework/streams/StreamEncoding.h"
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

// The anchors: a table's bytes read into memory through the same source and freed, nothing parsed.
void ReadBytes(benchmark::State& state, const std::string& file) {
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

void BM_ReadLevelsBytes(benchmark::State& state) {
    ReadBytes(state, g_levelsFile);
}
BENCHMARK(BM_ReadLevelsBytes)->Unit(benchmark::kMillisecond);

void BM_ReadLibBytes(benchmark::State& state) {
    ReadBytes(state, g_libFile);
}
BENCHMARK(BM_ReadLibBytes)->Unit(benchmark::kMillisecond);

// The save as the game makes it: four settings values and the players, through the atomic
// file replace. It waits for the disk, so it is timed by the wall clock.
void BM_SavePlayers(benchmark::State& state) {
    CPlayersRecord players = FullPlayers();
    std::filesystem::path path = std::filesystem::temp_directory_path() / "quillory_bench_Setting";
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
        const double levels = Cpu("BM_LoadLevelsData"), levelsBytes = Cpu("BM_ReadLevelsBytes");
        const double lib = Cpu("BM_LoadLibData"), libBytes = Cpu("BM_ReadLibBytes");
        std::printf(
            "CPU per load: level table %.2f ms, %.1f x reading its %.0f KB into memory (%.3f ms); "
            "item table %.2f ms, %.1f x reading its %.0f KB (%.3f ms)\n",
            levels, Ratio(levels, levelsBytes), static_cast<double>(g_levelsFile.size()) / 1024.0,
            levelsBytes, lib, Ratio(lib, libBytes), static_cast<double>(g_libFile.size()) / 1024.0, libBytes);
        const double save = Real("BM_SavePlayers/real_time"), saveCpu = Cpu("BM_SavePlayers/real_time");
        const double encode = Cpu("BM_WritePlayersToMemory");
        std::printf(
            "Save of %.0f KB: %.2f ms wall (it waits for the disk; %.2f ms CPU), %.1f MB/s over wall "
            "time; %.1f x encoding the same players to memory (%.3f ms CPU)\n",
            static_cast<double>(g_saveBytes) / 1024.0, save, saveCpu,
            save > 0 ? static_cast<double>(g_saveBytes) / 1048576.0 / (save / 1000.0) : 0.0,
            Ratio(save, encode), encode);
    }
};

bool Setup() {
    g_levelsFile = FullLevelsData();
    g_libFile = FullLibData();
    return true;
}

void Teardown() {}

}  // namespace

int main(int argc, char** argv) {
    CTableReporter reporter;
    return ZQ::Bench::RunBenchmarks(argc, argv, "data-table", &Setup, &Teardown, reporter);
}

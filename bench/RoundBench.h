#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/BenchEngine.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "game/ItemLibrary.h"
#include "game/LevelTable.h"

namespace ZQ::Bench {

// The engine as the round benchmarks run it: in a data folder of its own (XDG_DATA_HOME, removed
// at the end), with a width × height window when one comes up (window false: the frames are
// updated but not drawn), the sample pack's resources and its item library, and the level table
// when levels is true.
struct CRoundEngine {
    HGE* hge = nullptr;
    bool window = false;
    std::string folder;
};

inline bool StartRoundEngine(CRoundEngine& engine, int width, int height, bool levels) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillory-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    engine.folder = pattern;
    setenv("XDG_DATA_HOME", engine.folder.c_str(), 1);
    engine.hge = hgeCreate(HGE_VERSION);
    engine.hge->System_SetStateString(HGE_TITLE, "Quillory");
    engine.window = StartWindowed(engine.hge, width, height);
    if (!AttachSamplePack(engine.hge)) return false;
    HGENS::CResource::Instance()->Load();
    if (!LoadLibDataFile("libdata.bin") || (levels && !LoadLevelsDataFile("levelsdata.bin"))) return false;
    THolder<CGameProperties> properties = GetGameProperties();
    properties->m_width = width;
    properties->m_height = height;
    return true;
}

// After the benchmark has released its round and cleared its scenes.
inline void StopRoundEngine(CRoundEngine& engine) {
    HGENS::CResource::Instance()->UnloadAll();
    if (engine.hge) {
        if (engine.window) engine.hge->System_Shutdown();
        engine.hge->Release();
    }
    if (!engine.folder.empty()) std::filesystem::remove_all(engine.folder);
}

// A hidden-object level of 60 of the garage's things ("Stage9_1"), eight of them required, its
// clock long enough for any run.
inline void MakeSortBenchLevel() {
    const char* const items[] = {"wrench", "hammer", "tyre", "oilcan", "paint", "toolbox", "lantern", "ball"};
    CLevelData& level = LevelTable["Stage9_1"];
    level = CLevelData();
    level.name = "Stage9_1";
    level.itemsRequired = 8;
    level.timeLimit = 100000.0f;
    for (int i = 0; i < 60; ++i) {
        CLevelObjectData object;
        object.itemName = std::string("Stage1_1.") + items[i % 8];
        object.kind = LEVEL_OBJECT_ITEM;
        object.layer = 10 + i;
        object.x = 260.0f + static_cast<float>((i % 10) * 50);
        object.y = 60.0f + static_cast<float>((i / 10) * 90);
        object.scaleX = object.scaleY = 2.0f;
        object.opacity = 1.0f;
        object.clickValue = i + 1;
        level.objects.push_back(object);
    }
}

}  // namespace ZQ::Bench

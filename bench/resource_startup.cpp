// Start-up cost of the sample resource pack, read from the ZIP: running the resource script
// (built from source, or from the byte code saved by the first build) and loading every texture
// and font it declares. Times are per start, in milliseconds.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "framework/base/EngineRef.h"
#include "framework/model/TextTable.h"
#include "framework/resource/Resource.h"

namespace {

using namespace ZQ::HGENS;

// Runs in a scratch working folder, where the byte code of the first build is saved.
class CScratchFolder {
public:
    CScratchFolder() : m_old(std::filesystem::current_path()) {
        m_dir = std::filesystem::temp_directory_path() / "quillory_bench_resource";
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        std::filesystem::current_path(m_dir);
    }
    ~CScratchFolder() {
        std::filesystem::current_path(m_old);
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    void DropByteCode() {
        std::error_code ignored;
        std::filesystem::remove(m_dir / "Animation" / "effects.bs", ignored);
    }

private:
    std::filesystem::path m_old;
    std::filesystem::path m_dir;
};

bool AttachPack(CEngineRef& hge, benchmark::State& state) {
    hge->Resource_RemoveAllPacks();
    if (hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat")) return true;
    state.SkipWithError("resource.dat not found: build the resource_pack target");
    return false;
}

void LoadEverything(bool textures) {
    ZQ::THolder<CResource> resource = CResource::Instance();
    resource->Load();
    if (textures) {
        ZQ::THolder<CResourceCache> cache = CResourceCache::Instance();
        for (int i = 0; i < cache->GetCount(); ++i)
            benchmark::DoNotOptimize(cache->GetTextureByIndex(i));
        for (size_t i = 0; i < resource->GetFontNameCount(); ++i)
            benchmark::DoNotOptimize(resource->GetFont(static_cast<int>(i)).Get());
    }
    resource->UnloadAll();
    GetTextTable().Clear();
}

void Startup(benchmark::State& state, bool fromSource, bool textures) {
    CEngineRef hge;
    if (!AttachPack(hge, state)) return;
    CScratchFolder folder;
    LoadEverything(false);  // the first build saves the byte code
    for (auto _ : state) {
        if (fromSource) folder.DropByteCode();
        LoadEverything(textures);
    }
    hge->Resource_RemoveAllPacks();
}

void BM_ScriptFromSource(benchmark::State& state) {
    Startup(state, true, false);
}
void BM_ScriptFromByteCode(benchmark::State& state) {
    Startup(state, false, false);
}
void BM_StartupWithTexturesAndFonts(benchmark::State& state) {
    Startup(state, false, true);
}

BENCHMARK(BM_ScriptFromSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptFromByteCode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupWithTexturesAndFonts)->Unit(benchmark::kMillisecond);

}  // namespace

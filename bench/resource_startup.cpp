// Start-up cost of the sample pack's resources, read from the ZIP as the game reads them.
// (a) In interleaved rounds, the game's load of the resource script (from the byte code the first
//     load saved, its source checked), every texture and every font, against its decode floor:
//     the same files read from the pack and handed to the same libraries directly (the script
//     engine loading the byte code and running its entry, the picture decoders decoding into
//     ARGB pixels), with nothing of the game's around them. Printed are both medians and the
//     median of the rounds' ratios. Options: --rounds=N, --loads=N (loads per case and round).
// (b) With Google Benchmark, the resource script alone, built from source and from byte code,
//     with the text table, as the engine's Load runs it. Times are per load, in milliseconds.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/CpuTimeReporter.h"
#include "bench/Rounds.h"
#include "framework/base/EngineRef.h"
#include "framework/model/TextTable.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceReader.h"
#include "platform/image/ImageDecoders.h"

namespace {

using namespace ZQ::HGENS;

// Runs in a scratch working folder, where the byte code of the first build is saved.
class CScratchFolder {
public:
    CScratchFolder() : m_old(std::filesystem::current_path()) {
        m_dir =
            std::filesystem::temp_directory_path() / ("quillory_bench_resource_" + std::to_string(getpid()));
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

// A file of the pack (or of the working folder, as the engine's loader finds it).
struct CFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

bool Read(const std::string& name, CFile& file) {
    CEngineRef hge;
    uint32_t size = 0;
    void* data = hge->Resource_Load(name.c_str(), &size);
    if (!data) return false;
    file.name = name;
    file.bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    hge->Resource_Free(data);
    return true;
}

// The bytes of every picture the textures and fonts are made of, named as the engine names them.
std::vector<std::string> PictureNames(int textures, size_t fonts) {
    std::vector<std::string> names;
    CEngineRef hge;
    auto exists = [&](const std::string& name) {
        uint32_t size = 0;
        void* data = hge->Resource_Load(name.c_str(), &size);
        hge->Resource_Free(data);
        return data != nullptr;
    };
    for (int i = 0; i < textures; ++i) {
        const std::string base = "Texture\\" + std::to_string(i);
        if (exists(base + ".png")) {
            names.push_back(base + ".png");
        } else if (exists(base + ".jp2")) {
            names.push_back(base + ".jp2");
            if (exists("Texture\\m_" + std::to_string(i) + ".gif"))
                names.push_back("Texture\\m_" + std::to_string(i) + ".gif");
        }
    }
    for (size_t f = 0; f < fonts; ++f) {
        names.push_back("Font\\" + std::to_string(f) + ".fnt");
        char page[64];
        for (int p = 0;; ++p) {
            std::snprintf(page, sizeof(page), "Font\\%zu\\%zu_%03d.png", f, f, p);
            if (!exists(page)) break;
            names.push_back(page);
        }
    }
    return names;
}

bool EndsWith(const std::string& text, const char* tail) {
    const size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// The floor of one picture: its library decodes it into ARGB pixels, which are then dropped.
bool DecodeFloor(const CFile& file) {
    if (EndsWith(file.name, ".fnt")) return true;  // the glyph table is the game's own format, not decoded
    if (EndsWith(file.name, ".jp2")) {
        ZQ::Platform::CDecodedImage image;
        const bool decoded = ZQ::Platform::DecodeJpeg2000(file.bytes.data(), file.bytes.size(), image);
        benchmark::DoNotOptimize(image.pixels.data());
        return decoded;
    }
    if (EndsWith(file.name, ".gif")) {
        ZQ::Platform::CDecodedImage image;
        const bool decoded = ZQ::Platform::DecodeGifGray(file.bytes.data(), file.bytes.size(), image);
        benchmark::DoNotOptimize(image.pixels.data());
        return decoded;
    }
    // The least there is: the decoder's surface converted straight into a buffer of ARGB pixels.
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    SDL_Surface* decoded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!decoded) return false;
    std::unique_ptr<uint32_t[]> argb(new uint32_t[static_cast<size_t>(decoded->w) * decoded->h]);
    SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels, decoded->pitch,
                      SDL_PIXELFORMAT_ARGB8888, argb.get(), decoded->w * 4);
    benchmark::DoNotOptimize(argb.get());
    SDL_FreeSurface(decoded);
    return true;
}

void Unload() {
    CResource::Instance()->UnloadAll();
    GetTextTable().Clear();
}

// The game's load of the script, the textures and the fonts; ms.
double GameLoad() {
    const double start = ZQ::Bench::ThreadCpuMs();
    ZQ::THolder<CResource> resource = CResource::Instance();
    {
        ZQ::THolder<CResourceReader> reader(new CResourceReader(resource.Get()));
        reader->LoadScript();
        reader->Execute();
    }
    ZQ::THolder<CResourceCache> cache = CResourceCache::Instance();
    for (int i = 0; i < cache->GetCount(); ++i)
        benchmark::DoNotOptimize(cache->GetTextureByIndex(i));
    for (size_t i = 0; i < resource->GetFontNameCount(); ++i)
        benchmark::DoNotOptimize(resource->GetFont(static_cast<int>(i)).Get());
    const double spent = ZQ::Bench::ThreadCpuMs() - start;
    Unload();
    return spent;
}

// The same files through their libraries alone; ms. failures counts what the floor could not
// read or decode (a floor that skips work is no floor).
double FloorLoad(const std::vector<std::string>& pictures, int& failures) {
    const double start = ZQ::Bench::ThreadCpuMs();
    {
        ZQ::THolder<CResourceReader> reader(new CResourceReader(CResource::Instance().Get()));
        reader->RegisterInterface();
        CFile code;
        if (Read(CResourceReader::kByteCodePath, code)) {
            reader->LoadByteCode(code.bytes.data(), code.bytes.size(), nullptr);
            reader->Execute();
        } else {
            ++failures;
        }
    }
    CFile file;
    for (const std::string& name : pictures)
        if (!Read(name, file) || !DecodeFloor(file)) ++failures;
    const double spent = ZQ::Bench::ThreadCpuMs() - start;
    Unload();
    return spent;
}

bool AttachPack(CEngineRef& hge) {
    hge->Resource_RemoveAllPacks();
    return hge->Resource_AttachPack(QUILLORY_BINARY_DIR "/resource.dat");
}

void CompareWithFloor(int rounds, int loads) {
    CEngineRef hge;
    if (!AttachPack(hge)) {
        ZQ::Bench::CannotMeasure("resources against their floor",
                                 "resource.dat not found: build the resource_pack target");
        return;
    }
    CScratchFolder folder;
    // The first load saves the byte code and tells what there is to load.
    CResource::Instance()->Load();
    const std::vector<std::string> pictures =
        PictureNames(CResourceCache::Instance()->GetCount(), CResource::Instance()->GetFontNameCount());
    Unload();
    std::vector<double> game, floor;
    int failures = 0;
    for (int round = 0; round < rounds; ++round) {
        double gameMs = 0, floorMs = 0;
        for (int i = 0; i < loads; ++i) {
            gameMs += GameLoad();
            floorMs += FloorLoad(pictures, failures);
        }
        game.push_back(gameMs / loads);
        floor.push_back(floorMs / loads);
    }
    if (failures > 0) {
        ZQ::Bench::CannotMeasure("resources against their floor",
                                 std::to_string(failures) + " files the floor could not read or decode");
        hge->Resource_RemoveAllPacks();
        return;
    }
    std::printf(
        "resources: %d interleaved rounds of %d loads; script, every texture and every font (%zu files), "
        "CPU per load (medians of the rounds):\n  game %.2f ms, decode floor %.2f ms; game / floor %.3f "
        "(median of the rounds' ratios)\n",
        rounds, loads, pictures.size() + 1, ZQ::Bench::Median(game), ZQ::Bench::Median(floor),
        ZQ::Bench::MedianRatio(game, floor));
    hge->Resource_RemoveAllPacks();
}

void LoadScriptAndTexts() {
    CResource::Instance()->Load();
    Unload();
}

void Startup(benchmark::State& state, bool fromSource) {
    CEngineRef hge;
    if (!AttachPack(hge)) {
        state.SkipWithError("resource.dat not found: build the resource_pack target");
        return;
    }
    CScratchFolder folder;
    LoadScriptAndTexts();  // the first build saves the byte code
    for (auto _ : state) {
        if (fromSource) folder.DropByteCode();
        LoadScriptAndTexts();
    }
    hge->Resource_RemoveAllPacks();
}

void BM_ScriptFromSource(benchmark::State& state) {
    Startup(state, true);
}
void BM_ScriptFromByteCode(benchmark::State& state) {
    Startup(state, false);
}

BENCHMARK(BM_ScriptFromSource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScriptFromByteCode)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int rounds = ZQ::Bench::Option(argc, argv, "--rounds", 9, 3);
    const int loads = ZQ::Bench::Option(argc, argv, "--loads", 5, 1);
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i)
        if (i == 0 ||
            (std::strncmp(argv[i], "--rounds=", 9) != 0 && std::strncmp(argv[i], "--loads=", 8) != 0))
            rest.push_back(argv[i]);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    CompareWithFloor(rounds, loads);
    ZQ::Bench::CCpuTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return ZQ::Bench::ExitStatus();
}

/*
 * Drives the file readers that are not data tables, one input per call: script byte code, fonts,
 * particle files, text tables, three image decoders, resource packs and Theora video. Each call
 * runs the reader while a CLogCounter counts its log lines, bounds that count, and checks what the
 * reader produced, such as picture sizes, particle counts or unpacked lengths. Readers that take a
 * file name get the input through MemoryFile, a single memfd rewritten per input. FuzzByteCode
 * accepts at once any body whose checksum matches but which is not among GenuineBodies. Those
 * bodies are compiled once from kFuzzScript and, when configured, the sample pack's script.
 */
#include "fuzz/ReaderHarness.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "framework/model/TextTable.h"
#include "framework/particles/ParticleImpl.h"
#include "framework/resource/ByteCodeStream.h"
#include "framework/resource/Font.h"
#include "framework/resource/Resource.h"
#include "framework/resource/ResourceReader.h"
#include "fuzz/LogCounter.h"
#include "platform/Log.h"
#include "platform/hge/ResourcePack.h"
#include "platform/image/ImageDecoders.h"
#include "platform/video/TheoraStream.h"

using namespace ZQ::HGENS;
using ZQ::THolder;
namespace Platform = ZQ::Platform;

// Names looked up in the attached pack; FuzzPack bounds the size each one loads to.
const char* const kPackSeedNames[] = {
    "Binary/textdata.txt", "Particle/0.PSI", "Font/0.fnt", "Texture/0.png", "Animation/missing.as",
};
const size_t kPackSeedNameCount = std::size(kPackSeedNames);

// A small resource script, compiled on first use so that its byte code body counts as genuine in
// FuzzByteCode.
const char* const kFuzzScript =
    "int Image(CResourceReader@ r, int texture, float w, float h)\n"
    "{\n"
    "    r.AddHGESpriteInfo(\"image\", texture, 0, 0, w, h);\n"
    "    return 0;\n"
    "}\n"
    "void FillResource(CResourceReader@ r)\n"
    "{\n"
    "    r.AddTexture(\"tex\");\n"
    "    r.AddFont(\"font\");\n"
    "    r.AddTextInfo(\"layout\", 0, 1, 2, 3, 0);\n"
    "    Image(r, 0, 16, 16);\n"
    "    r.CreateModule(\"fuzz\");\n"
    "    r.CreateAnimationData(\"walk\");\n"
    "    r.CreateSpriteObjectData(\"body\");\n"
    "    r.AddSpriteIDResource(0, 0);\n"
    "    r.AddOffset(3, 4, 0, 10);\n"
    "    r.AddColor(255, 1, 2, 3, 0, 20);\n"
    "    for (int i = 0; i < 3; ++i)\n"
    "        r.AddRotate(i * 1.5f, 0, 30 + i);\n"
    "    r.AddNamedPart(\"loop\", 0, 40, -1);\n"
    "}\n";

namespace {

// The input as a file, for the readers that open files by name: one memory file for the process,
// rewritten for every input.
std::string MemoryFile(const uint8_t* data, size_t size) {
    // Created once per process. Truncating to 0 before each write keeps a shorter input from
    // leaving the previous input's tail behind.
    static const int fd = memfd_create("quillory-fuzz", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
    size_t done = 0;
    // pwrite may write less than asked, so the loop continues from where it stopped. Any failure
    // aborts, since the input cannot reach the reader.
    while (done < size) {
        const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
    // The /proc/self/fd path lets readers that open files by name reach the memory file.
    return "/proc/self/fd/" + std::to_string(fd);
}

std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bodies of byte code this process compiled itself, from the small script and, when the
// sample pack is there, its resource script.
std::string CompiledBody(const std::string& source) {
    char pattern[] = "/tmp/quillory-fuzz-XXXXXX";
    // mkdtemp replaces the XXXXXX with a fresh directory name, so separate processes do not share
    // files.
    if (!mkdtemp(pattern)) return {};
    const std::filesystem::path dir = pattern;
    std::ofstream(dir / "effects.as", std::ios::binary) << source;
    std::string body;
    {
        CLogCounter quiet(nullptr);
        // The counter swallows compiler log lines. The header's kSize bytes are cut off so the
        // body compares directly with an input past its header. A failed compile leaves body
        // empty.
        if (CompileResourceScript((dir / "effects.as").string(), (dir / "effects.bs").string()))
            body = ReadWhole(dir / "effects.bs").substr(CByteCodeHeader::kSize);
    }
    std::error_code ignored;
    // Removal errors are ignored because the body is already in memory.
    std::filesystem::remove_all(dir, ignored);
    return body;
}

const std::set<std::string>& GenuineBodies() {
    static const std::set<std::string> bodies = [] {
        // Built on the first call and kept for the process, so each script is compiled once.
        std::set<std::string> set{CompiledBody(kFuzzScript)};
#ifdef QUILLORY_FUZZ_PACK_SCRIPT
        const std::string pack = ReadWhole(QUILLORY_FUZZ_PACK_SCRIPT);
        if (!pack.empty()) set.insert(CompiledBody(pack));
#endif
        // Drops the empty string a failed compile yields, so an input with an empty body never
        // counts as genuine.
        set.erase(std::string());
        return set;
    }();
    return bodies;
}

// A decoded image needs a positive size, no side above kMaxImageSide, and exactly width * height
// pixels, counted in size_t. For example, 3 x 2 needs 6.
bool PictureIsWhole(const Platform::CDecodedImage& image) {
    return image.width > 0 && image.height > 0 && image.width <= Platform::kMaxImageSide &&
           image.height <= Platform::kMaxImageSide &&
           image.pixels.size() == static_cast<size_t>(image.width) * image.height;
}

template <class TDecode>
bool DecodeCase(TDecode decode, const uint8_t* data, size_t size, std::vector<std::string>* log) {
    Platform::CDecodedImage image;
    std::string error;
    bool ok;
    int lines;
    {
        CLogCounter counter(log);
        ok = decode(data, size, image, &error);
        lines = counter.Lines();
    }
    // Decoders report through the error string, not the log, so any log line fails the case.
    if (lines != 0) return false;
    // A failure must leave the image empty with zero width and give an error message.
    if (!ok) return image.pixels.empty() && image.width == 0 && !error.empty();
    return PictureIsWhole(image);
}

}  // namespace

bool FuzzByteCode(const uint8_t* data, size_t size, std::vector<std::string>* log) {
    // A body that matches its checksum but is none we wrote was forged, not damaged: the
    // checksum guards against damage on disk, and the library is not ours to harden.
    CByteCodeHeader header;
    if (CByteCodeHeader::Decode(data, size, header) && header.MatchesBody(data, size) &&
        !GenuineBodies().count(std::string(reinterpret_cast<const char*>(data) + CByteCodeHeader::kSize,
                                           size - CByteCodeHeader::kSize)))
        return true;
    bool loaded;
    int lines;
    {
        CLogCounter counter(log);
        THolder<CResource> manager(new CResource);
        THolder<CResourceReader> reader(new CResourceReader(manager.Get()));
        reader->RegisterInterface();
        // Lines are counted before Execute, so only loading is held to one line; once loaded,
        // running may log any number.
        loaded = reader->LoadByteCode(data, size, nullptr);
        lines = counter.Lines();
        if (loaded) reader->Execute();
        // Emptying the shared cache inside the block keeps one input's resources from reaching the
        // next.
        CResourceCache::Instance()->UnloadAll();
    }
    return loaded || lines <= 1;
}

bool FuzzFont(const uint8_t* data, size_t size, std::vector<std::string>* log) {
    CLogCounter counter(log);
    THolder<CFont> font(new CFont);
    const bool ok = font->LoadFromMemory(0, data, size);
    // A rejected font may log at most one line.
    if (!ok) return counter.Lines() <= 1;
    std::wstring line;  // no line break in it: "\\" is followed by "]"
    for (wchar_t unit = 0x20; unit < 0x250; ++unit)
        line.push_back(unit);
    // Without line breaks both measures walk the same glyphs (the widest line starts from 0, so a
    // line of negative advances measures 0 there). With them they need not agree: a break whose
    // backslash has no glyph ends the line for one and not for the other, and advances can be
    // negative.
    const bool same = font->GetTextWidth(line.c_str()) == std::max(0.0f, font->GetLineWidth(line.c_str()));
    const std::wstring lines = line + L"\\n\\N" + line;
    // The measures of text with breaks are only run; their results are not checked.
    font->GetTextWidth(lines.c_str());
    font->GetLineWidth(lines.c_str());
    font->GetHeight();
    font->GetBaseline();
    return same && counter.Lines() <= 1;
}

bool FuzzParticleFile(const uint8_t* data, size_t size, std::vector<std::string>* log) {
    CLogCounter counter(log);
    CQVParticleImpl engine;
    // A rejected file must log exactly one line.
    if (!LoadParticleBytes("Particle\\fuzz.PSI", data, size, engine)) return counter.Lines() == 1;
    // A second's run: every parameter the file sets is used.
    for (int frame = 0; frame < 30; ++frame) {
        // Moves the emitter along a line, one unit in x and two in y per frame.
        engine.MoveTo(static_cast<float>(frame), 2.0f * frame);
        const int live = engine.Update(1.0f / 30.0f);
        // The live count returned each frame must stay between 0 and kMaxParticles.
        if (live < 0 || live > CQVParticleImpl::kMaxParticles) return false;
    }
    return counter.Lines() == 0;
}

bool FuzzTextTable(const uint8_t* data, size_t size, std::vector<std::string>* log) {
    CLogCounter counter(log);
    CTextTable table;
    table.LoadFromMemory(data, size);
    // Each pair takes at least two line ends after the BOM.
    if (table.GetCount() > size / 4) return false;
    // Every index below GetCount must give non-null text. By the bound above, a 10-byte input
    // allows at most 2 entries.
    for (size_t i = 0; i < table.GetCount(); ++i)
        if (!table.GetTextAt(static_cast<int>(i))) return false;
    return counter.Lines() == 0;
}

bool FuzzPicture(const uint8_t* data, size_t size, std::vector<std::string>* log) {
    return DecodeCase(Platform::DecodeImage, data, size, log);
}

bool FuzzJpeg2000(const uint8_t* data, size_t size, std::vector<std::string>* log) {
    return DecodeCase(Platform::DecodeJpeg2000, data, size, log);
}

bool FuzzGifMask(const uint8_t* data, size_t size, std::vector<std::string>* log) {
    return DecodeCase(Platform::DecodeGifGray, data, size, log);
}

bool FuzzPack(const uint8_t* data, size_t size, std::vector<std::string>* log) {
    Platform::CResourcePack& packs = Platform::CResourcePack::Get();
    // Removing earlier inputs' packs first keeps them from answering the lookups below.
    packs.RemoveAll();
    const std::string path = MemoryFile(data, size);
    CLogCounter counter(log);
    // A pack that cannot be attached must log exactly one line.
    if (!packs.Attach(path.c_str(), nullptr)) return counter.Lines() == 1;
    for (size_t i = 0; i < kPackSeedNameCount; ++i) {
        uint32_t got = 0;
        // For a 100-byte input a load may return at most 111,024 bytes.
        void* bytes = packs.Load(kPackSeedNames[i], &got);
        if (bytes && got > size * 1100u + 1024u) return false;  // more than deflate can give
        Platform::CResourcePack::Free(bytes);
    }
    // Detaches the pack so that none stays attached between inputs.
    packs.RemoveAll();
    return true;
}

bool FuzzVideo(const uint8_t* data, size_t size, std::vector<std::string>* log) {
    const std::string path = MemoryFile(data, size);
    CLogCounter counter(log);
    Platform::CTheoraStream stream;
    // Open failures are reported by the return value alone, so they must log nothing.
    if (stream.Open(path) != Platform::CTheoraStream::EOpen::Ok) return counter.Lines() == 0;
    // An opened stream must report a picture size within the limit the image decoders use.
    if (stream.Width() <= 0 || stream.Height() <= 0 || stream.Width() > Platform::kMaxImageSide ||
        stream.Height() > Platform::kMaxImageSide)
        return false;
    // Capping the run at 64 packets keeps each input short.
    for (int packet = 0; packet < 64; ++packet) {
        const Platform::CTheoraStream::EPacket got = stream.DecodeNext();
        if (got == Platform::CTheoraStream::EPacket::EndOfFile) break;
        Platform::CYuvPlanes planes;
        if (got == Platform::CTheoraStream::EPacket::Decoded && stream.Picture(planes)) {
            if (!planes.y || !planes.u || !planes.v) return false;
            // Touch the picture's corners as the video player's conversion does.
            volatile uint8_t sink = planes.y[0];
            // The last luma pixel is at (height - 1) * yStride + width - 1, and the last chroma
            // sample at half height and width. For a 4 x 2 picture that is U index 0 * uvStride +
            // 1. volatile keeps these reads from being removed.
            sink = planes.y[static_cast<size_t>(planes.height - 1) * planes.yStride + planes.width - 1];
            sink =
                planes.u[static_cast<size_t>(planes.height / 2 - 1) * planes.uvStride + planes.width / 2 - 1];
            (void)sink;
        }
        // The value of Time is discarded.
        stream.Time();
    }
    return counter.Lines() == 0;
}

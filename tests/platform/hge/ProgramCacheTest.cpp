#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/hge/Hge.h"
#include "tests/support/Colors.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowedEngine.h"

namespace ZQ::Platform::Test {
namespace {

namespace fs = std::filesystem;
using TestSupport::ColorNear;
using TestSupport::EAlpha;

constexpr int kSize = 16;
constexpr uint32_t kTexel = ARGB(255, 200, 100, 50);

// XDG_CACHE_HOME in a folder of the test's own while it lives.
class CCacheHome {
public:
    CCacheHome() {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) m_old = old;
        setenv("XDG_CACHE_HOME", m_folder.Path().c_str(), 1);
    }
    ~CCacheHome() {
        if (m_old.empty())
            unsetenv("XDG_CACHE_HOME");
        else
            setenv("XDG_CACHE_HOME", m_old.c_str(), 1);
    }
    fs::path Programs() const { return m_folder / "Quillory" / "shaders"; }
    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        std::error_code ignored;
        for (const auto& entry : fs::directory_iterator(Programs(), ignored))
            files.push_back(entry.path());
        return files;
    }

private:
    TestSupport::CTempFolder m_folder;
    std::string m_old;
};

// A start of the engine that draws one textured quad into its target: the colour it reads back.
uint32_t DrawOnce() {
    TestSupport::CWindowedEngine window(kSize);
    window.Open([](HGE* hge) { hge->System_SetStateString(HGE_TITLE, "Quillory"); });
    if (!window.IsOpen()) return 0;
    HGE* hge = window.Engine();
    HTEXTURE tex = hge->Texture_Create(1, 1);
    *hge->Texture_Lock(tex, false) = kTexel;
    hge->Texture_Unlock(tex);
    window.Begin(0xFF000000);
    hgeQuad q{};
    q.v[0] = hgeVertex{0, 0, 0.5f, 0xFFFFFFFF, 0, 0};
    q.v[1] = hgeVertex{kSize, 0, 0.5f, 0xFFFFFFFF, 1, 0};
    q.v[2] = hgeVertex{kSize, kSize, 0.5f, 0xFFFFFFFF, 1, 1};
    q.v[3] = hgeVertex{0, kSize, 0.5f, 0xFFFFFFFF, 0, 1};
    q.tex = tex;
    q.blend = BLEND_DEFAULT;
    hge->Gfx_RenderQuad(&q);
    window.End();
    const uint32_t pixel = window.Pixel(kSize / 2, kSize / 2);
    hge->Texture_Free(tex);
    return pixel;
}

// A later start draws with the program the first one kept; a kept file that was damaged is never
// handed to the driver, one larger than any program is not even read, one that cannot be opened
// is named, and a named pipe in its place or under its temporary's name does not block the start:
// the program is compiled again and the file written anew.
TEST(ProgramCacheTest, LaterStartsDrawWithTheKeptProgramAndADamagedOneIsReplaced) {
    CCacheHome home;
    EXPECT_TRUE(ColorNear(DrawOnce(), kTexel, 1, EAlpha::Ignore));
    if (::testing::Test::IsSkipped()) return;
    const std::vector<fs::path> files = home.Files();
    if (files.empty()) GTEST_SKIP() << "the driver hands out no program binaries";
    ASSERT_EQ(files.size(), 1u) << "one program draws one texture";
    const uintmax_t size = fs::file_size(files[0]);

    EXPECT_TRUE(ColorNear(DrawOnce(), kTexel, 1, EAlpha::Ignore)) << "drawn with the kept program";
    EXPECT_EQ(home.Files().size(), 1u);

    auto flip = [&] {
        std::fstream file(files[0], std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(static_cast<std::streamoff>(size / 2));
        const char byte = static_cast<char>(file.get());
        file.seekp(static_cast<std::streamoff>(size / 2));
        file.put(static_cast<char>(byte ^ 0xFF));
    };
    const struct {
        const char* name;
        std::function<void()> damage;
        const char* line;
    } cases[] = {
        {"one byte changed", flip, "is damaged; compiling the program"},
        {"cut short", [&] { flip(), fs::resize_file(files[0], size / 2); },
         "is damaged; compiling the program"},
        {"2 GiB", [&] { fs::resize_file(files[0], 2ull << 30); }, "has 2147483648 bytes, more than the"},
        {"named pipe", [&] { fs::remove(files[0]), mkfifo(files[0].c_str(), 0600); },
         "is not a regular file"},
        {"loop of links", [&] { fs::remove(files[0]), fs::create_symlink(files[0], files[0]); },
         "can't be opened (Too many levels of symbolic links); not read"},
        // A temporary's name taken, as a kill may leave it: never opened, so never waited on.
        {"named pipe as its temporary",
         [&] { fs::remove(files[0]), mkfifo((files[0].string() + ".tmp").c_str(), 0600); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        CLogCapture log;
        EXPECT_TRUE(ColorNear(DrawOnce(), kTexel, 1, EAlpha::Ignore));
        if (c.line) {
            EXPECT_EQ(std::count_if(
                          log.Lines().begin(), log.Lines().end(),
                          [&](const std::string& line) { return line.find(c.line) != std::string::npos; }),
                      1)
                << "one line for the refused file";
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(files[0])));
        EXPECT_EQ(fs::file_size(files[0]), size) << "written anew";
        EXPECT_EQ(home.Files().size(), 1u) << "nothing left beside it";
    }
}

}  // namespace
}  // namespace ZQ::Platform::Test

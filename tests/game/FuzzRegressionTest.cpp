#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "fuzz/FuzzHarness.h"
#include "fuzz/ReaderHarness.h"
#include "tests/game/GameDataFixtures.h"

namespace {

namespace fs = std::filesystem;

using THarness = bool (*)(const uint8_t*, size_t, std::vector<std::string>*);

struct CTarget {
    const char* name;
    THarness harness;
};

const CTarget kTargets[] = {
    {"gamedata", FuzzGameData},
    {"levelsdata", FuzzLevelsData},
    {"libdata", FuzzLibData},
    {"players", FuzzPlayersRecord},
    {"settings", FuzzSettingsFile},
    {"bytecode", FuzzByteCode},
    {"font", FuzzFont},
    {"particles", FuzzParticleFile},
    {"texttable", FuzzTextTable},
    {"picture", FuzzPicture},
    {"jpeg2000", FuzzJpeg2000},
    {"gifmask", FuzzGifMask},
    {"pack", FuzzPack},
    {"video", FuzzVideo},
};

// An input a fuzz target once failed on, in tests/game/fuzz-regressions/<target>/<file>, and a
// piece of the one line its reader must log now (empty: it reads cleanly and logs nothing).
struct CRegression {
    const char* target;
    const char* file;
    const char* message;
};

// One row for every file of tests/game/fuzz-regressions/ (see its README).
const std::vector<CRegression> kRegressions = {
    // Once made the picture decoder spin for minutes on checksum warnings.
    {"picture", "chunk-longer-than-the-file.png", ""},
    // Once read the bit count of a 13-byte header past the end of the file.
    {"picture", "bmp-header-of-13-bytes.bmp", ""},
    // A JPEG start with "<svg" after it: once reached the SVG decoder, which leaked.
    {"picture", "jpeg-marker-before-svg-text.jpg", ""},
    // A 60000 × 60000 frame header, an 8 × 8 one after the scan: once sized by the second, while
    // the decoder allocated for the first.
    {"picture", "jpeg-second-frame-header-after-the-scan.jpg", ""},
    // Once handed to the script engine, whose loader asserted or left code that crashed later.
    {"bytecode", "flipped-body-bit", "is damaged; not loaded"},
    // Once loaded 32,767 page pictures before the file was refused.
    {"font", "page-count-32767.fnt", "claims 32767 pages for 327 glyphs"},
    // Once broke the harness's rule that the widest line is at least the first: its backslash has
    // no glyph and its advances are negative, so the widest-line measure reads past the break.
    {"font", "line-break-without-its-glyph.fnt", "glyphs on pages it does not have"},
    // Once dropped the saved players without a word.
    {"settings", "zeros-after-the-settings", "Saved players dropped: their data version 0"},
    // Once skipped without a word.
    {"pack", "entry-outside-the-pack.zip", "\"../escape.txt\" in"},
};

fs::path RegressionFolder() {
    return fs::path(QUILLORY_SOURCE_DIR) / "tests/game/fuzz-regressions";
}

// As the fuzzer hands them over: in a buffer of exactly their size, so that a read past the end
// shows under AddressSanitizer (a string's spare capacity would hide it).
bool RunHarness(THarness harness, const std::string& bytes, std::vector<std::string>* log = nullptr) {
    const std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    return harness(exact.data(), exact.size(), log);
}

class CRegressionCase : public ::testing::Test {
public:
    CRegressionCase(THarness harness, CRegression regression)
        : m_harness(harness), m_regression(regression) {}

    void TestBody() override {
        std::ifstream file(RegressionFolder() / m_regression.target / m_regression.file, std::ios::binary);
        ASSERT_TRUE(file) << m_regression.file;
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<std::string> log;
        EXPECT_TRUE(RunHarness(m_harness, bytes, &log));
        if (*m_regression.message == '\0') {
            EXPECT_TRUE(log.empty()) << log.front();
        } else {
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log[0].find(m_regression.message), std::string::npos) << log[0];
        }
        ClearGlobalTables();
    }

private:
    THarness m_harness;
    CRegression m_regression;
};

// Each regression is a test case of its own, FuzzRegression.<target>_<file>.
const bool kRegistered = [] {
    for (const CRegression& regression : kRegressions) {
        for (const CTarget& target : kTargets) {
            if (std::string(target.name) != regression.target) continue;
            std::string name = std::string(regression.target) + "_" + regression.file;
            for (char& c : name)
                if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
            ::testing::RegisterTest("FuzzRegression", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                                    [harness = target.harness, regression]() -> ::testing::Test* {
                                        return new CRegressionCase(harness, regression);
                                    });
        }
    }
    return true;
}();

// A found input dropped into the folder without its row would never run.
TEST(FuzzRegressionTest, EveryFoundInputHasItsCase) {
    std::set<std::string> listed;
    for (const CRegression& regression : kRegressions)
        listed.insert(std::string(regression.target) + "/" + regression.file);
    for (const CTarget& target : kTargets) {
        const fs::path folder = RegressionFolder() / target.name;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_TRUE(listed.count(std::string(target.name) + "/" + entry.path().filename().string()))
                << entry.path() << " has no row in kRegressions";
    }
}

// The harness itself accepts good files and clean failures.
TEST(FuzzRegressionTest, HarnessAcceptsWholeAndCutFiles) {
    std::string game = Serialize(FilledGameData(), WriteGameData);
    std::string levels = Serialize(FilledLevelsData(), WriteLevelsData);
    CPlayersRecord players = FilledPlayers();
    players.dataVersion = kFuzzDataVersion;
    std::string record = Serialize(players, WritePlayersRecord);
    std::string settings = std::string(16, '\0') + Bytes({0, 0, 0, kFuzzDataVersion}) + record;
    for (size_t cut : {size_t{0}, size_t{7}, std::string::npos}) {
        EXPECT_TRUE(RunHarness(FuzzGameData, game.substr(0, cut)));
        EXPECT_TRUE(RunHarness(FuzzLevelsData, levels.substr(0, cut)));
        EXPECT_TRUE(RunHarness(FuzzPlayersRecord, record.substr(0, cut)));
        EXPECT_TRUE(RunHarness(FuzzSettingsFile, settings.substr(0, cut)));
    }
    // A cut table logs the one line its reader gives for damage.
    std::vector<std::string> log;
    EXPECT_TRUE(RunHarness(FuzzGameData, game.substr(0, 7), &log));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Game data damaged or truncated"), std::string::npos) << log[0];
    ClearGlobalTables();
}

// The readers' harnesses take the sample pack's own files (the fuzz seeds) whole and cut, so a
// harness that no longer fits its reader shows in the plain test run, not only when fuzzing.
TEST(FuzzRegressionTest, ReaderHarnessesAcceptTheSampleFilesWholeAndCut) {
    const fs::path build = QUILLORY_BINARY_DIR;
    const struct {
        THarness harness;
        fs::path file;
    } cases[] = {
        {FuzzFont, build / "pack/Font/0.fnt"},
        {FuzzParticleFile, build / "pack/Particle/0.PSI"},
        {FuzzTextTable, build / "pack/Binary/textdata.txt"},
        {FuzzPicture, build / "pack/Texture/0.png"},
        {FuzzPicture, build / "pack/splash_1.jpg"},
        {FuzzPicture, build / "pack/splash_3.bmp"},
        {FuzzJpeg2000, build / "pack/Texture/1.jp2"},
        {FuzzGifMask, build / "pack/Texture/m_1.gif"},
        {FuzzPack, build / "resource.dat"},
        {FuzzVideo, build / "quillory_2.ogv"},
    };
    for (const auto& c : cases) {
        std::ifstream file(c.file, std::ios::binary);
        ASSERT_TRUE(file) << c.file;
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (size_t cut : {std::string::npos, bytes.size() / 2, size_t{7}, size_t{0}})
            EXPECT_TRUE(RunHarness(c.harness, bytes.substr(0, cut))) << c.file << " cut at " << cut;
    }
}

}  // namespace

// Writes the seed corpora of the fuzz targets from the sample pack's files:
//   fuzz_make_seeds <pack folder> <build folder> <corpus folder>
// gives <corpus>/<target>/<seed> for every target (the build folder holds resource.dat and the
// sample video).

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/resource/ResourceReader.h"
#include "framework/streams/StreamEncoding.h"
#include "fuzz/FuzzHarness.h"
#include "fuzz/ReaderHarness.h"
#include "game/GameData.h"
#include "game/SaveData.h"

namespace {

// Reads the whole file in binary mode into bytes; false only when the file cannot be opened, so an
// empty file gives true with empty bytes.
bool ReadFile(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// The folder is created first, so a target's corpus folder exists before its first seed; a seed of
// the same name is overwritten, since the stream opens for output with truncation.
void WriteSeed(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary) << bytes;
}

// A player with something in every list, so that the seeds reach every record reader.
CPlayersRecord PlayedRecord(const CPlayersRecord& defaults) {
    CPlayersRecord players = defaults;
    // Starts from the profile under the empty name, which operator[] adds empty when the defaults
    // lack it; the filled copy is stored under its new name below, so the record keeps both
    // profiles.
    CPlayerProfile profile = players.profiles[L""];
    // A non-ASCII character, so the seeds carry a wide name that plain ASCII would not exercise.
    profile.name = L"Ann\u00e9e";
    profile.shownComics = {"comics.Stage1"};
    profile.decorGoalRewards = {1, 0};
    profile.shownRoomUnlocks = {"1"};
    profile.decorRatings = {4};
    profile.shownTutorials = {"sort_1"};
    profile.visitedDecorRooms = {"1"};
    profile.stringVars[9] = "Stage1_2";
    profile.numberVars[11] = 140.0f;
    CLevelProgressRecord& level = profile.levelProgress["Stage1_1"];
    level.floorSurface = "floor_2";
    level.wallSurface = "wall_1";
    level.decorLayout = {{"decor.armchair", true, 12, 20, false, 1}};
    level.extraNames = {"x"};
    level.objectStates = {{true, 3, "Stage1_1.vase"}};
    level.generatedItems = {"Stage1_1.clock", "Stage1_1.vase"};
    level.helpersFound = 1;
    level.moneyEarned = 95.5f;
    level.itemsFound = 3;
    level.timeUsed = 120.25f;
    level.shoppersLost = 1;
    level.moneyGoal = 95.0f;
    players.profiles[profile.name] = profile;
    // The played profile becomes the current one, so a reader that looks up the current profile
    // finds the filled one.
    players.currentName = profile.name;
    return players;
}

// Every file of folder whose name passes keep, as seeds named after the file.
template <class TKeep>
int CopyFiles(const std::filesystem::path& folder, TKeep keep, const std::filesystem::path& to,
              const std::string& prefix = "") {
    // Counts the files written; the error_code overload makes a missing or unreadable folder yield
    // no entries and 0 rather than throw, and the caller treats 0 as a missing kind.
    int copied = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        std::string bytes;
        if (!entry.is_regular_file() || !keep(name) || !ReadFile(entry.path(), bytes)) continue;
        // The prefix keeps files of two folders apart in one corpus, e.g. the Texture pictures
        // land as "texture_<name>" beside the pack root's pictures.
        WriteSeed(to, prefix + name, bytes);
        ++copied;
    }
    return copied;
}

// Case-sensitive suffix test: for s = "x.png" and ".png", size 5 >= 4 and compare(1, 4, ".png")
// matches; "x.PNG" does not.
bool EndsWith(const std::string& s, const char* end) {
    const std::string e = end;
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// The byte code of a script, compiled through the game's own "/cr" path.
bool CompileSeed(const std::filesystem::path& source, const std::filesystem::path& seed) {
    // The compiler writes to the seed path, so its folder must exist first.
    std::filesystem::create_directories(seed.parent_path());
    return ZQ::HGENS::CompileResourceScript(source.string(), seed.string());
}

// The seeds of the engine's readers, straight from the pack's files.
bool WriteReaderSeeds(const std::filesystem::path& pack, const std::filesystem::path& build,
                      const std::filesystem::path& corpus) {
    // Each CopyFiles that copies nothing adds 1 through the bool, so missing counts kinds, not
    // files; the two picture sources count separately, so a pack root without pictures counts even
    // when Texture has some.
    auto any = [](const std::string&) { return true; };
    auto pictures = [](const std::string& n) {
        return EndsWith(n, ".png") || EndsWith(n, ".jpg") || EndsWith(n, ".jpeg") || EndsWith(n, ".bmp");
    };
    int missing = 0;
    missing +=
        CopyFiles(
            pack / "Font", [](const std::string& n) { return EndsWith(n, ".fnt"); }, corpus / "font") == 0;
    missing += CopyFiles(pack / "Particle", any, corpus / "particles") == 0;
    missing += CopyFiles(
                   pack / "Binary", [](const std::string& n) { return n == "textdata.txt"; },
                   corpus / "texttable") == 0;
    missing += CopyFiles(pack, pictures, corpus / "picture") == 0;
    missing += CopyFiles(pack / "Texture", pictures, corpus / "picture", "texture_") == 0;
    missing += CopyFiles(
                   pack / "Texture", [](const std::string& n) { return EndsWith(n, ".jp2"); },
                   corpus / "jpeg2000") == 0;
    missing += CopyFiles(
                   pack / "Texture", [](const std::string& n) { return EndsWith(n, ".gif"); },
                   corpus / "gifmask") == 0;
    missing += CopyFiles(
                   build, [](const std::string& n) { return n == "resource.dat"; }, corpus / "pack") == 0;
    missing += CopyFiles(
                   build, [](const std::string& n) { return EndsWith(n, ".ogv"); }, corpus / "video") == 0;
    // Any missing kind stops here, before the regression inputs and the byte-code seeds are
    // written.
    if (missing) {
        std::fprintf(stderr, "fuzz_make_seeds: %d kinds of sample file are missing\n", missing);
        return false;
    }
    // The inputs a target once failed on start its runs too, so they are tried again every time.
    std::error_code error;
    // The regression inputs do not count toward missing; each subfolder's name is taken as its
    // target's corpus folder, and the "regression_" prefix keeps them from replacing the sample
    // seeds.
    for (const auto& target : std::filesystem::directory_iterator(QUILLORY_FUZZ_REGRESSIONS, error))
        if (target.is_directory())
            CopyFiles(target.path(), any, corpus / target.path().filename(), "regression_");
    // The script source is written into the corpus only so the compiler can read it, and removed
    // afterwards, whether or not it compiled, so only byte code stays as a seed.
    const std::filesystem::path small = corpus / "bytecode" / "small.as";
    WriteSeed(corpus / "bytecode", "small.as", kFuzzScript);
    // With && the sample script is not compiled once the small one fails.
    const bool compiled = CompileSeed(small, corpus / "bytecode" / "small") &&
                          CompileSeed(pack / "Animation" / "effects.as", corpus / "bytecode" / "sample");
    std::filesystem::remove(small);
    if (!compiled) std::fprintf(stderr, "fuzz_make_seeds: the resource scripts do not compile\n");
    return compiled;
}

// Four big-endian int32 values go ahead of the saved players, which are written by the same
// WriteSavedPlayers the application saves with.
std::string SettingsFile(const CPlayersRecord& players) {
    ZQ::CMemoryOutputStream out;
    for (int32_t value : {80, 20, 1, 0})
        ZQ::WriteBigEndianInt32(value, out);
    WriteSavedPlayers(out, players);
    return out.Bytes();
}

}  // namespace

// Exit code 2 for wrong usage, 1 for any missing or unreadable sample, 0 once every seed is
// written.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <pack folder> <build folder> <corpus folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path corpus = argv[3];
    if (!WriteReaderSeeds(argv[1], argv[2], corpus)) return 1;
    // From here pack names the Binary subfolder, where the three data tables live.
    const std::filesystem::path pack = std::filesystem::path(argv[1]) / "Binary";
    std::string game, levels, items;
    if (!ReadFile(pack / "gamedata.bin", game) || !ReadFile(pack / "levelsdata.bin", levels) ||
        !ReadFile(pack / "libdata.bin", items)) {
        std::fprintf(stderr, "fuzz_make_seeds: the sample pack's tables are missing in %s\n", argv[1]);
        return 1;
    }
    // The raw tables are seeds of their own targets, unchanged.
    WriteSeed(corpus / "gamedata", "sample", game);
    WriteSeed(corpus / "levelsdata", "sample", levels);
    WriteSeed(corpus / "libdata", "sample", items);

    CGameDataTables tables;
    ZQ::CMemoryInputStream in(game);
    // The sample gamedata.bin is parsed to get the default players both player seeds grow from.
    if (!ReadGameDataTables(in, tables)) {
        std::fprintf(stderr, "fuzz_make_seeds: the sample gamedata.bin does not read\n");
        return 1;
    }
    CPlayersRecord played = PlayedRecord(tables.players);
    // Two records, the table's defaults and the filled one, each written once as a bare players
    // record and once as a settings file.
    for (const auto& [name, players] : {std::pair{"default", tables.players}, std::pair{"played", played}}) {
        ZQ::CMemoryOutputStream record;
        WritePlayersRecord(record, players);
        WriteSeed(corpus / "players", name, record.Bytes());
        CPlayersRecord versioned = players;
        // Only the settings seeds take kFuzzDataVersion as their data version; the players seeds
        // keep the table's.
        versioned.dataVersion = kFuzzDataVersion;
        WriteSeed(corpus / "settings", name, SettingsFile(versioned));
    }
    return 0;
}

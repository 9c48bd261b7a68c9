// Compiles the readable data sources (content/data/*.json) into the three data tables of the
// resource pack, through the game's own writers.
//
//   quillory_gamedata <source folder> <output folder>
//
// writes <output>/gamedata.bin, levelsdata.bin and libdata.bin; exits 1 on any source error.

#include <cstdio>
#include <functional>
#include <string>

#include "framework/base/StringUtil.h"
#include "framework/streams/DataFileStreams.h"
#include "tools/gamedata/Sources.h"

namespace {

bool WriteTable(const std::string& path, const std::function<void(ZQ::COutputStream&)>& write) {
    ZQ::THolder<ZQ::IDataOutputStream> out = ZQ::CreateDataOutputStream();
    if (!out->OpenW(ZQ::Utf8ToWide(path))) {
        std::fprintf(stderr, "gamedata: cannot write %s\n", path.c_str());
        return false;
    }
    write(*out);
    if (!out->Close()) {
        std::fprintf(stderr, "gamedata: writing %s failed\n", path.c_str());
        return false;
    }
    return true;
}

// Names that the data use across tables and that must exist, so that a typo fails the build
// instead of a round at run time.
void CrossCheck(CJsonSource& source, const CLevelsDataTables& levels, const TItemLibrary& items) {
    for (const auto& [name, level] : levels.levels) {
        for (const CLevelObjectData& object : level.objects)
            if (!items.count(object.itemName))
                source.Fail("levels.json " + name,
                            "object item \"" + object.itemName + "\" is not in items.json");
        for (const CShopperCardData& card : level.shopperCards)
            for (const CCardEntryData& entry : card.entries)
                // A wish for a shopper names the shopper, whose record is its idle look's.
                if (!entry.itemName.empty() && !items.count(entry.itemName) &&
                    !items.count(entry.itemName + "_idle_1a"))
                    source.Fail("levels.json " + name,
                                "card item \"" + entry.itemName + "\" is not in items.json");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source folder> <output folder>\n", argv[0]);
        return 2;
    }
    std::string in = argv[1];
    std::string out = argv[2];
    CJsonSource source;
    LoadVariables(source, in);
    CGameDataTables game = BuildGameData(source, in);
    TItemLibrary items = BuildItemLibrary(source, in);
    CLevelsDataTables levels = BuildLevelsData(source, in);
    CrossCheck(source, levels, items);
    if (!source.Ok()) return 1;
    bool ok = WriteTable(out + "/gamedata.bin", [&](ZQ::COutputStream& s) { WriteGameData(s, game); }) &&
              WriteTable(out + "/libdata.bin", [&](ZQ::COutputStream& s) { WriteLibData(s, items); }) &&
              WriteTable(out + "/levelsdata.bin", [&](ZQ::COutputStream& s) { WriteLevelsData(s, levels); });
    return ok ? 0 : 1;
}

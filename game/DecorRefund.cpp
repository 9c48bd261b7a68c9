#include "game/DecorRefund.h"

#include "game/ItemLibrary.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "platform/Log.h"

namespace {

const CLevelObjectData* FindObject(const CLevelData& level, const std::string& itemName) {
    for (const CLevelObjectData& object : level.objects)
        if (object.itemName == itemName) return &object;
    return nullptr;
}

// The price the record stands for. Records name the level object of each listed item, then the
// coverings; a fixed item showing a bought variant adds a record of the variant's own name, the
// catalogue entry that was paid for.
float PaidFor(const CLevelData* level, const CDecorLayoutRecord& record) {
    const CLevelObjectData* object = level ? FindObject(*level, record.itemName) : nullptr;
    if (!object) return 0.0f;
    const int32_t placement = object->kind;
    if (placement != DECOR_PLACE_MOVABLE && placement != DECOR_PLACE_WALL && placement != DECOR_PLACE_FLOOR)
        return 0.0f;
    auto item = ItemLibrary.find(record.itemName);
    if (item == ItemLibrary.end()) {
        ZQ::Platform::Log("Decoration refund: no item \"%s\"", record.itemName.c_str());
        return 0.0f;
    }
    return item->second.price;
}

}  // namespace

void RefundDecorLevel(const std::string& levelName) {
    CPlayerProfile& profile = GetCurrentProfile();
    auto progress = profile.levelProgress.find(levelName);
    if (progress == profile.levelProgress.end() || progress->second.decorLayout.empty()) return;
    auto level = LevelTable.find(levelName);
    if (level == LevelTable.end()) ZQ::Platform::Log("Decoration refund: no level \"%s\"", levelName.c_str());
    const CLevelData* levelData = level == LevelTable.end() ? nullptr : &level->second;

    // Once per record: a record matches every level object of its name, but stands for one item.
    float sum = 0.0f;
    for (const CDecorLayoutRecord& record : progress->second.decorLayout)
        sum += PaidFor(levelData, record);
    progress->second.floorSurface.clear();
    progress->second.wallSurface.clear();
    progress->second.decorLayout.clear();
    profile.numberVars[NUMVAR_MONEY] += sum;
}

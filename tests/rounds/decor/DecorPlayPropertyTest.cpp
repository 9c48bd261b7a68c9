#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framework/base/Random.h"
#include "framework/streams/Stream.h"
#include "game/GameUtils.h"
#include "game/PlayersRecord.h"
#include "platform/Log.h"
#include "tests/rounds/decor/DecorDepthCheck.h"
#include "tests/rounds/decor/DecorFixture.h"
#include "tests/rounds/decor/DecorRoomCheck.h"

namespace DecorTest {
namespace {

// The sanitizer build runs each sequence some forty times slower; it plays 100 of them.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSequences = 100;
#else
constexpr int kSequences = 2000;
#endif
constexpr int kSteps = 24;

// Every room of the sample pack that play can make.
const char* const kRooms[] = {"Stage1_4", "Stage2_4", "Stage10_5", "Stage10_6", "Stage10_7"};

// One room of the description that a save must bring back: each thing with its look, place,
// view and side, and the thing that carries it.
struct CThing {
    std::string name;
    std::string record;
    int x = 0;
    int y = 0;
    int view = 0;
    bool flipped = false;
    std::string base;
    // Came with the room: the next visit may bring it back where the level puts it.
    bool free = false;
    int levelX = 0;
    int levelY = 0;

    std::string Text(bool withFreePlace = true) const {
        std::ostringstream out;
        out << name << " as " << record;
        if (!free || withFreePlace) out << " at (" << x << ", " << y << ")";
        out << " view " << view << (flipped ? " flipped" : "") << (base.empty() ? "" : " on " + base);
        return out.str();
    }
};

// A random player on the real sample rooms: it buys, puts down, drags, drops onto other things,
// stacks, turns, sells back, moves the room's own things and lays coverings through the entry
// points the Decor screen and the mouse use, and ends the round at random moments, also with a
// purchase in the hand or a thing in mid-drag. Half the sequences begin by furnishing the room:
// things side by side and on each other's diagonal, lamps on tables, things on both walls. After
// every step the room and its drawing order are checked; every end saves, reads the save's bytes
// back, checks that they hold the room as left, loads the next visit from them and compares it
// with the room as left. A failure prints its seed and steps; QUILLORY_DECOR_SEED=<seed> replays
// that one sequence alone.
class CDecorPlayPropertyTest : public CDecorPackTest {
protected:
    // Every end of a round saves the settings file; on a memory disk thousands of saves take no
    // more than their encoding, where a disk's flushes would take minutes on a busy machine.
    std::filesystem::path SaveRoot() const override {
        std::error_code error;
        if (std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0)
            return "/dev/shm";
        return CDecorPackTest::SaveRoot();
    }

    int Pick(int count) { return count <= 0 ? 0 : ZQ::Rand() % count; }
    bool Chance(int percent) { return Pick(100) < percent; }

    void Step(const std::string& what) {
        m_steps.push_back(what);
        if (m_verbose) std::printf("  %s\n", what.c_str());
    }

    std::string Steps() const {
        std::string out;
        for (size_t i = 0; i < m_steps.size(); ++i)
            out += "  " + std::to_string(i + 1) + ". " + m_steps[i] + "\n";
        return out;
    }

    static std::string Point(int x, int y) {
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }

    ZQ::TPoint<int> FloorPoint() {
        const CDecorGridManager& grid = *field->m_gridManager;
        ZQ::TPoint<float> at;
        grid.Grid().CellToScreenF(
            static_cast<float>(grid.m_floorMin.x + Pick(grid.m_floorMax.x - grid.m_floorMin.x)) + 0.5f,
            static_cast<float>(grid.m_floorMin.y + 1 + Pick(grid.m_floorMax.y - grid.m_floorMin.y)) + 0.5f,
            at);
        return ZQ::TPoint<int>(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    // Up one of the two walls.
    ZQ::TPoint<int> WallPoint() {
        const CDecorGridManager& grid = *field->m_gridManager;
        ZQ::TPoint<float> from;
        ZQ::TPoint<float> to;
        grid.Grid().CellToScreen(grid.m_floorMin, from);
        if (Chance(50))
            grid.Grid().CellToScreenF(static_cast<float>(grid.m_floorMin.x),
                                      static_cast<float>(grid.m_floorMax.y), to);
        else
            grid.Grid().CellToScreenF(static_cast<float>(grid.m_floorMax.x),
                                      static_cast<float>(grid.m_floorMin.y), to);
        const ZQ::TPoint<float> at = from + (to - from) * (static_cast<float>(Pick(1000)) / 1000.0f);
        return ZQ::TPoint<int>(static_cast<int>(at.x), static_cast<int>(at.y) - Pick(DECOR_WALL_HEIGHT));
    }

    // A cell of a base's top (an anchor in the cell in front of it stands there), or another
    // thing's anchor give or take a pixel; false when the room has neither.
    bool OnOther(const TDecorItemHolder& moving, bool topsOnly, ZQ::TPoint<int>& out) {
        TDecorItemList others;
        for (const TDecorItemHolder& item : field->m_items)
            if (item != moving && item->m_motion == DECOR_MOTION_PLACED &&
                (!topsOnly || item->AcceptsOnTop()))
                others.push_back(item);
        if (others.empty()) return false;
        const TDecorItemHolder other = others[Pick(static_cast<int>(others.size()))];
        if (other->AcceptsOnTop() && (topsOnly || Chance(60))) {
            const ZQ::CRect top = CDecorGameField::FloorCells(*other);
            ZQ::TPoint<float> at;
            field->m_gridManager->Grid().CellToScreenF(
                static_cast<float>(top.left + Pick(top.right - top.left)) + 0.5f,
                static_cast<float>(top.top + Pick(top.bottom - top.top) + 1) + 0.5f, at);
            out = ZQ::TPoint<int>(static_cast<int>(at.x), static_cast<int>(at.y));
        } else {
            out = ZQ::TPoint<int>(other->m_anchorX + Pick(3) - 1, other->m_anchorY + Pick(3) - 1);
        }
        return true;
    }

    // A cell of one of the room's own things other than the moving one, wherever it was moved:
    // what stands there keeps it from coming back as left; false when the room has none.
    bool OnOwn(const TDecorItemHolder& moving, ZQ::TPoint<int>& out) {
        TDecorItemList own;
        for (const TDecorItemHolder& item : field->m_items)
            if (item != moving && item->GetPlacement() == DECOR_PLACE_FREE && field->IsOnGrid(*item))
                own.push_back(item);
        if (own.empty()) return false;
        const ZQ::CRect cells = CDecorGameField::FloorCells(*own[Pick(static_cast<int>(own.size()))]);
        ZQ::TPoint<float> at;
        field->m_gridManager->Grid().CellToScreenF(
            static_cast<float>(cells.left + Pick(cells.right - cells.left)) + 0.5f,
            static_cast<float>(cells.top + Pick(cells.bottom - cells.top) + 1) + 0.5f, at);
        out = ZQ::TPoint<int>(static_cast<int>(at.x), static_cast<int>(at.y));
        return true;
    }

    // The level position of one of the room's own things other than the moving one; false when
    // the room has none.
    bool AtFreeLevelPlace(const TDecorItemHolder& moving, ZQ::TPoint<int>& out) {
        std::vector<ZQ::TPoint<int>> places;
        for (const CLevelObjectData& object : LevelTable.at(m_room).objects)
            if (IsFree(object.itemName) && (!moving || moving->m_levelObject != &object))
                places.emplace_back(static_cast<int>(object.x), static_cast<int>(object.y));
        if (places.empty()) return false;
        out = places[Pick(static_cast<int>(places.size()))];
        return true;
    }

    // The anchor that puts the moving thing right beside another thing on the floor: next to it
    // along the columns or the rows, or on its diagonal, in front or behind; false when the room
    // has no such thing.
    bool Beside(const TDecorItemHolder& moving, ZQ::TPoint<int>& out) {
        TDecorItemList others;
        for (const TDecorItemHolder& item : field->m_items)
            if (item != moving && field->IsOnGrid(*item) && !item->m_carried &&
                item->GetKind() != DECOR_ITEM_ON_WALL)
                others.push_back(item);
        if (others.empty() || !moving) return false;
        const ZQ::CRect base = CDecorGameField::FloorCells(*others[Pick(static_cast<int>(others.size()))]);
        const int w = moving->GetFootprintWidth();
        const int h = moving->GetFootprintHeight();
        // The first column and row of the moving thing's cells.
        const ZQ::TPoint<int> starts[] = {{base.right, base.top},     {base.left - w, base.top},
                                          {base.left, base.bottom},   {base.left, base.top - h},
                                          {base.right, base.top - h}, {base.left - w, base.bottom},
                                          {base.right, base.bottom},  {base.left - w, base.top - h}};
        const ZQ::TPoint<int> start = starts[Pick(static_cast<int>(std::size(starts)))];
        ZQ::TPoint<float> at;
        field->m_gridManager->Grid().CellToScreenF(static_cast<float>(start.x) + 0.5f,
                                                   static_cast<float>(start.y + h) + 0.5f, at);
        out = ZQ::TPoint<int>(static_cast<int>(at.x), static_cast<int>(at.y));
        return true;
    }

    // Where to aim the anchor of the thing: what suits its kind mostly, anything at times.
    ZQ::TPoint<int> Target(const TDecorItemHolder& moving) {
        const int32_t kind = moving ? moving->GetKind() : 0;
        ZQ::TPoint<int> at;
        const int roll = Pick(100);
        if (kind == DECOR_ITEM_ON_SURFACE && roll < 80 && OnOther(moving, true, at)) return at;
        if ((kind == DECOR_ITEM_ON_WALL || kind == DECOR_ITEM_AGAINST_WALL) && roll < 70) return WallPoint();
        // A carpet where the level lays the rug, which may have been moved away.
        if (kind == DECOR_ITEM_NOT_ON_BASE && roll < 50 && AtFreeLevelPlace(moving, at)) return at;
        if (m_furnishing && roll < 25 && OnOwn(moving, at)) return at;
        if (m_furnishing && roll < 70 && Beside(moving, at)) return at;
        if (roll < 20 && OnOther(moving, false, at)) return at;
        // Where the level lays the room's own things: a moved rug's place taken by furniture.
        if (roll < 30 && AtFreeLevelPlace(moving, at)) return at;
        if (roll < 85) return FloorPoint();
        if (roll < 92) return WallPoint();
        return ZQ::TPoint<int>(Pick(800), Pick(600));
    }

    // The room's things the hand may take: placed, of the room or the catalogue.
    TDecorItemList Movable() const {
        TDecorItemList out;
        for (const TDecorItemHolder& item : field->m_items) {
            const int32_t placement = item->GetPlacement();
            if (item->m_motion == DECOR_MOTION_PLACED &&
                (placement == DECOR_PLACE_FREE || placement == DECOR_PLACE_MOVABLE))
                out.push_back(item);
        }
        return out;
    }

    // A point of the thing's picture that hits it, or its anchor.
    static ZQ::TPoint<int> HitPoint(const TDecorItemHolder& item) {
        ZQ::CRect box;
        if (const ZQ::TAnimationPtr animation = item->GetAnimation()) animation->GetBoundingRect(box);
        const ZQ::TPoint<int> centre((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        if (item->HitTest(centre)) return centre;
        for (int i = 0; i < 40; ++i) {
            const ZQ::TPoint<int> at(box.left + (box.right - box.left) * (i % 7 + 1) / 8,
                                     box.top + (box.bottom - box.top) * (i / 7 + 1) / 7);
            if (item->HitTest(at)) return at;
        }
        return ZQ::TPoint<int>(item->m_anchorX, item->m_anchorY);
    }

    // The held thing's cursor when its anchor is to be at the target.
    ZQ::TPoint<int> CursorFor() { return CursorFor(Target(field->m_heldItem)); }
    ZQ::TPoint<int> CursorFor(const ZQ::TPoint<int>& target) const {
        const TDecorItemHolder& held = field->m_heldItem;
        return held ? target + ZQ::TPoint<int>(held->m_grabX, held->m_grabY) : target;
    }

    void Buy() {
        const CLevelData& level = LevelTable.at(m_room);
        std::vector<const CLevelObjectData*> offers;
        for (const CLevelObjectData& object : level.objects)
            if (object.kind != DECOR_PLACE_FREE && object.kind != DECOR_PLACE_FIXED)
                offers.push_back(&object);
        // Bases and what stands on them more often than the rest: stacks are where rooms break.
        std::vector<const CLevelObjectData*> stacking;
        for (const CLevelObjectData* offer : offers) {
            const auto record = ItemLibrary.find(offer->itemName);
            if (record != ItemLibrary.end() &&
                (record->second.carriesItems || record->second.kind == DECOR_ITEM_ON_SURFACE))
                stacking.push_back(offer);
        }
        const std::vector<const CLevelObjectData*>& from =
            !stacking.empty() && Chance(40) ? stacking : offers;
        const CLevelObjectData& object = *from[Pick(static_cast<int>(from.size()))];
        Step("buy " + object.itemName);
        // As the Decor screen takes a chosen entry.
        const TDecorItemHolder entry = CreateDecorItem(object, scene);
        if (entry && field->CanAfford(entry)) field->PurchaseItem(entry);
        if (field->m_heldItem && field->m_freshPurchase && Chance(80)) PutDown();
    }

    void PutDown() {
        const ZQ::TPoint<int> at = CursorFor();
        Step("put down at " + Point(at.x, at.y));
        Frame(at.x, at.y, false);
        Frame(at.x, at.y, true);
        Settle(at.x, at.y);
    }

    void Press() {
        const TDecorItemList movable = Movable();
        if (movable.empty()) return;
        // Loaded bases and the room's own things more often than the rest: the restore of a room
        // breaks on them.
        TDecorItemList bases;
        TDecorItemList own;
        for (const TDecorItemHolder& item : movable) {
            if (!item->m_itemsOnTop.empty()) bases.push_back(item);
            if (item->GetPlacement() == DECOR_PLACE_FREE) own.push_back(item);
        }
        const int roll = Pick(100);
        const TDecorItemList& from = !bases.empty() && roll < 30 ? bases
                                     : !own.empty() && roll < 45 ? own
                                                                 : movable;
        const TDecorItemHolder item = from[Pick(static_cast<int>(from.size()))];
        const ZQ::TPoint<int> at = HitPoint(item);
        Step("press " + Point(at.x, at.y) + " on " + CDecorRoomCheck::Name(*item));
        Frame(at.x, at.y, true);
        if (!field->m_heldItem || field->m_freshPurchase || !Chance(75)) return;
        Move();
        const TDecorItemHolder& held = field->m_heldItem;
        if ((!held->m_itemsOnTop.empty() || held->GetPlacement() == DECOR_PLACE_FREE) && Chance(25))
            EndRound();
        else if (Chance(85))
            Release();
    }

    void Move() {
        const ZQ::TPoint<int> at = CursorFor();
        Step("move to " + Point(at.x, at.y));
        Frame(at.x, at.y, true);
    }

    void Release() {
        const ZQ::TPoint<int> at = ZQ::GetMouse()->GetPoint();
        Step("release");
        Frame(at.x, at.y, false);
        Settle(at.x, at.y);
    }

    void Turn() {
        TDecorItemList turnable;
        for (const TDecorItemHolder& item : Movable())
            if (item->m_rotatable && item->GetPlacement() == DECOR_PLACE_MOVABLE) turnable.push_back(item);
        if (turnable.empty() || field->m_heldItem) return;
        TDecorItemHolder item = turnable[Pick(static_cast<int>(turnable.size()))];
        Step("turn " + CDecorRoomCheck::Name(*item));
        // The item menu hands out its own holder.
        field->m_itemMenu->RotateEvent.Fire(item);
    }

    void SellBack() {
        const TDecorItemList movable = Movable();
        if (movable.empty() || field->m_heldItem) return;
        TDecorItemHolder item = movable[Pick(static_cast<int>(movable.size()))];
        Step("sell back " + CDecorRoomCheck::Name(*item));
        field->m_itemMenu->DeleteEvent.Fire(item);
    }

    std::vector<CThing> Things(const CDecorGameField& room, bool asLeft) const {
        // As left: a purchase in the hand goes back to the catalogue; a thing in mid-drag goes
        // back to where it stood with all it carries, a wall thing with its wall's look.
        const TDecorItemHolder& held = room.m_heldItem;
        const bool purchase = held && room.m_freshPurchase;
        const TDecorItemHolder dragged = asLeft && held && !purchase ? held : TDecorItemHolder();
        ZQ::TPoint<int> shift(0, 0);
        int32_t zone = DECOR_ZONE_NONE;
        if (dragged) {
            TGridCell home;
            zone = room.m_gridManager->ClassifyPoint(home, dragged->m_dragStartX, dragged->m_dragStartY);
            const ZQ::TPoint<float> from =
                room.m_gridManager->CellToScreen(TGridCell(dragged->m_cellColumn, dragged->m_cellRow));
            const ZQ::TPoint<float> to = room.m_gridManager->CellToScreen(home);
            shift = ZQ::TPoint<int>(static_cast<int>(to.x - from.x), static_cast<int>(to.y - from.y));
        }
        auto place = [&](const CDecorItem& item) {
            if (dragged && dragged.Get() == &item)
                return ZQ::TPoint<int>(item.m_dragStartX, item.m_dragStartY);
            if (dragged && dragged->Carries(&item))
                return ZQ::TPoint<int>(item.m_anchorX, item.m_anchorY) + shift;
            return ZQ::TPoint<int>(item.m_anchorX, item.m_anchorY);
        };
        std::vector<CThing> out;
        for (const TDecorItemHolder& item : room.m_items) {
            if (asLeft && purchase && item == held) continue;
            CThing thing;
            thing.name = item->GetItemName();
            thing.record = item->GetRecordName();
            const ZQ::TPoint<int> at = place(*item);
            thing.x = at.x;
            thing.y = at.y;
            thing.view = item->m_viewIndex;
            thing.flipped = item->m_flipped;
            thing.free = item->GetPlacement() == DECOR_PLACE_FREE;
            if (item->m_levelObject) {
                thing.levelX = static_cast<int>(item->m_levelObject->x);
                thing.levelY = static_cast<int>(item->m_levelObject->y);
            }
            const int32_t kind = item->GetKind();
            if (item == dragged && (kind == DECOR_ITEM_ON_WALL || kind == DECOR_ITEM_AGAINST_WALL) &&
                (zone == DECOR_ZONE_LEFT_WALL || zone == DECOR_ZONE_RIGHT_WALL) && item->m_viewIndex == 0) {
                thing.flipped = zone == DECOR_ZONE_RIGHT_WALL;
                thing.record = thing.flipped ? thing.name + "_F" : thing.name;
            }
            for (const TDecorItemHolder& base : room.m_items) {
                if (!base->Carries(item.Get())) continue;
                const ZQ::TPoint<int> under = place(*base);
                thing.base = base->GetItemName() + " " + Point(under.x, under.y);
            }
            if (item == dragged) thing.base = HomeBase(room, *item);
            out.push_back(thing);
        }
        return out;
    }

    // The base a thing taken from its place stood on there: the one whose top holds all of
    // its cells at home.
    static std::string HomeBase(const CDecorGameField& room, const CDecorItem& item) {
        const int32_t kind = item.GetKind();
        if (kind != DECOR_ITEM_ON_SURFACE && kind != DECOR_ITEM_ON_FLOOR) return "";
        TGridCell home;
        if (room.m_gridManager->ClassifyPoint(home, item.m_dragStartX, item.m_dragStartY) != DECOR_ZONE_FLOOR)
            return "";
        const ZQ::CRect own{home.x, home.y - item.GetFootprintHeight(), home.x + item.GetFootprintWidth(),
                            home.y};
        for (const TDecorItemHolder& base : room.m_items) {
            if (!base->AcceptsOnTop() || !room.IsOnGrid(*base)) continue;
            const ZQ::CRect top = CDecorGameField::FloorCells(*base);
            if (top.left <= own.left && own.right <= top.right && top.top <= own.top &&
                own.bottom <= top.bottom)
                return base->GetItemName() + " " + Point(base->m_anchorX, base->m_anchorY);
        }
        return "";
    }

    static std::vector<std::string> Texts(const std::vector<CThing>& things, bool withFreePlaces = true) {
        std::vector<std::string> out;
        for (const CThing& thing : things)
            out.push_back(thing.Text(withFreePlaces));
        std::sort(out.begin(), out.end());
        return out;
    }

    // Where the room's own things may come back, by name.
    using TFreePlaces = std::map<std::string, std::vector<ZQ::TPoint<int>>>;

    // The room's own things come back at a place open to them: where they were left (where a
    // damaged save puts them) or where the level puts them. One that fits nowhere is left out of
    // the visit and kept in its save; one left out before may come back.
    void ExpectFreePlaces(const std::vector<CThing>& left, const std::vector<CThing>& next,
                          const TFreePlaces& damaged, const std::vector<CDecorLayoutRecord>& leftOutBefore) {
        TFreePlaces places;
        std::map<std::string, int> due;
        for (const CThing& thing : left) {
            if (!thing.free) continue;
            const auto broken = damaged.find(thing.name);
            places[thing.name].push_back(broken != damaged.end() ? broken->second.front()
                                                                 : ZQ::TPoint<int>(thing.x, thing.y));
            places[thing.name].emplace_back(thing.levelX, thing.levelY);
            ++due[thing.name];
        }
        for (const CDecorLayoutRecord& record : leftOutBefore) {
            places[record.itemName].emplace_back(record.column, record.row);
            // Its kept record may be damaged in turn.
            const auto broken = damaged.find(record.itemName);
            if (broken != damaged.end())
                places[record.itemName].insert(places[record.itemName].end(), broken->second.begin(),
                                               broken->second.end());
            for (const CLevelObjectData& object : LevelTable.at(m_room).objects)
                if (object.itemName == record.itemName)
                    places[record.itemName].emplace_back(static_cast<int>(object.x),
                                                         static_cast<int>(object.y));
        }
        for (const CThing& thing : next) {
            if (!thing.free) continue;
            const auto open = places.find(thing.name);
            const bool placed =
                open != places.end() && std::find(open->second.begin(), open->second.end(),
                                                  ZQ::TPoint<int>(thing.x, thing.y)) != open->second.end();
            EXPECT_TRUE(placed) << thing.Text() << " comes back at a place never given it\n" << Steps();
            --due[thing.name];
        }
        // A room left as it may be has room for its own things again.
        const bool mayLeaveOut = !damaged.empty() || !leftOutBefore.empty();
        std::vector<CDecorLayoutRecord> saved;
        for (const auto& [name, missing] : due) {
            if (missing <= 0) continue;
            if (saved.empty()) saved = NextSave();
            const bool kept = std::any_of(saved.begin(), saved.end(), [&](const CDecorLayoutRecord& record) {
                return record.itemName == name;
            });
            EXPECT_TRUE(mayLeaveOut) << name << " is left out of a room left as it may be\n" << Steps();
            EXPECT_TRUE(kept) << name << " is gone from the room and from the bytes of its save\n" << Steps();
        }
    }

    // The room's layout as the next save writes it, read back from the save's bytes.
    std::vector<CDecorLayoutRecord> NextSave() {
        field->SaveResult();
        ZQ::CMemoryOutputStream out;
        WritePlayersRecord(out, PlayersRecord);
        const std::string bytes = out.Bytes();
        ZQ::CMemoryInputStream in(bytes);
        CPlayersRecord read;
        ReadPlayersRecord(in, read);
        return CurrentProfileOf(read).levelProgress[m_room].decorLayout;
    }

    // The save's bytes, read back, hold every thing of the room as left where it was left, and
    // the records of the things a visit left out.
    void ExpectSaved(const std::vector<CThing>& left, const std::vector<CDecorLayoutRecord>& leftOut) {
        const std::vector<CDecorLayoutRecord>& saved = GetCurrentProfile().levelProgress[m_room].decorLayout;
        for (const CThing& thing : left) {
            const bool found = std::any_of(saved.begin(), saved.end(), [&](const CDecorLayoutRecord& record) {
                return record.itemName == thing.name && record.column == thing.x && record.row == thing.y &&
                       record.stackValue == thing.view && record.rotated == thing.flipped;
            });
            EXPECT_TRUE(found) << thing.Text() << " is not in the bytes of the save\n" << Steps();
        }
        for (const CDecorLayoutRecord& record : leftOut)
            EXPECT_NE(std::find(saved.begin(), saved.end(), record), saved.end())
                << record.itemName << ", left out of the visit, is not in the bytes of the save\n"
                << Steps();
    }

    // The room's own things of the level (variants stand where the level puts them anyway).
    bool IsFree(const std::string& itemName) const {
        const auto record = ItemLibrary.find(itemName);
        if (record == ItemLibrary.end() || record->second.offGrid) return false;
        for (const CLevelObjectData& object : LevelTable.at(m_room).objects)
            if (object.itemName == itemName && object.kind == DECOR_PLACE_FREE) return true;
        return false;
    }

    // A damaged save, as old ones made with a thing at the cursor and broken ones have it: the
    // room's own things recorded anywhere, off the floor, on another thing or where the level puts
    // them. Their damaged places by name.
    TFreePlaces DamageFreePlaces() {
        TFreePlaces damaged;
        std::vector<CDecorLayoutRecord>& layout = GetCurrentProfile().levelProgress[m_room].decorLayout;
        std::vector<ZQ::TPoint<int>> others;
        for (const CDecorLayoutRecord& record : layout)
            if (!IsFree(record.itemName)) others.emplace_back(record.column, record.row);
        for (CDecorLayoutRecord& record : layout) {
            if (!IsFree(record.itemName)) continue;
            const int way = Pick(4);
            if (way == 0) {
                record.column = Pick(800);
                record.row = Pick(600);
            } else if (way == 1) {
                record.column = 100;
                record.row = 100;
            } else if (way == 2 && !others.empty()) {
                const ZQ::TPoint<int> at = others[Pick(static_cast<int>(others.size()))];
                record.column = at.x;
                record.row = at.y;
            } else {
                for (const CLevelObjectData& object : LevelTable.at(m_room).objects)
                    if (object.itemName == record.itemName) {
                        record.column = static_cast<int>(object.x);
                        record.row = static_cast<int>(object.y);
                    }
            }
            damaged[record.itemName].emplace_back(record.column, record.row);
            Step("the save puts " + record.itemName + " at " + Point(record.column, record.row));
        }
        return damaged;
    }

    static std::vector<CThing> Bought(const std::vector<CThing>& things) {
        std::vector<CThing> out;
        for (const CThing& thing : things)
            if (!thing.free) out.push_back(thing);
        return out;
    }

    static float Worth(const CDecorGameField& room) {
        float worth = 0.0f;
        for (const TDecorItemHolder& item : room.m_items)
            worth += CDecorRoomCheck::Value(*item);
        for (const TDecorItemHolder* covering : {&room.m_floorCovering, &room.m_wallCovering})
            if (*covering) worth += CDecorRoomCheck::Value(**covering);
        return worth;
    }

    // Ends the round, loads the next visit from its save and compares; the next visit goes on.
    void EndRound() {
        Step(field->m_heldItem ? (field->m_freshPurchase ? "end the round, a purchase in the hand"
                                                         : "end the round in mid-drag")
                               : "end the round");
        const float heldRefund =
            field->m_heldItem && field->m_freshPurchase ? CDecorRoomCheck::Value(*field->m_heldItem) : 0.0f;
        const std::vector<CThing> leftThings = Things(*field, true);
        const std::vector<std::string> left = Texts(Bought(leftThings));
        const std::vector<CDecorLayoutRecord> leftOutBefore = field->m_leftOut;
        const std::string floor = field->m_floorCovering ? field->m_floorCovering->GetItemName() : "";
        const std::string wall = field->m_wallCovering ? field->m_wallCovering->GetItemName() : "";
        const float money = field->m_decorMoney + heldRefund;
        const std::vector<std::string> before = Texts(Things(*field, false));
        field->SaveResult();
        ASSERT_EQ(Texts(Things(*field, false)), before) << "saving changed the room\n" << Steps();
        const int32_t stage = field->StageNumber();
        const int32_t rating = stage >= 1 ? GetCurrentProfile().decorRatings.at(stage - 1) : 0;
        // The next visit reads what the save file holds: the players' record through its bytes.
        ZQ::CMemoryOutputStream out;
        WritePlayersRecord(out, PlayersRecord);
        const std::string bytes = out.Bytes();
        ZQ::CMemoryInputStream in(bytes);
        PlayersRecord = {};
        ReadPlayersRecord(in, PlayersRecord);
        ASSERT_FALSE(in.Failed()) << "the save does not read back\n" << Steps();
        ExpectSaved(leftThings, leftOutBefore);
        const TFreePlaces damaged = Chance(20) ? DamageFreePlaces() : TFreePlaces();

        ZQ::Platform::CLogCapture log;
        Visit();
        // Only a thing of the room's own may be left out, one whose save is damaged or that was
        // left out before; nothing the player placed goes.
        const bool mayLeaveOut = !damaged.empty() || !leftOutBefore.empty();
        for (const std::string& line : log.Lines())
            EXPECT_TRUE(line.find("Decor layout") == std::string::npos ||
                        (mayLeaveOut && line.find("left out of this visit") != std::string::npos))
                << line << "\n"
                << Steps();
        const std::vector<CThing> next = Things(*field, false);
        EXPECT_EQ(Texts(Bought(next)), left) << "the next visit is not the room as left\n" << Steps();
        ExpectFreePlaces(leftThings, next, damaged, leftOutBefore);
        const std::string faults = CDecorRoomCheck(*field, field->m_decorMoney + Worth(*field)).Faults();
        EXPECT_TRUE(faults.empty()) << "the next visit: " << faults << Steps();
        const std::string order = m_depth.Faults(*field);
        EXPECT_TRUE(order.empty()) << "the next visit's drawing order: " << order << Steps();
        EXPECT_EQ(field->m_floorCovering ? field->m_floorCovering->GetItemName() : "", floor) << Steps();
        EXPECT_EQ(field->m_wallCovering ? field->m_wallCovering->GetItemName() : "", wall) << Steps();
        EXPECT_EQ(field->m_decorMoney, money) << Steps();
        EXPECT_EQ(field->GetStars(), rating) << Steps();
        Settle(790, 10);
    }

    void Play(uint32_t seed) {
        m_steps.clear();
        ZQ::ClearStandaloneParticles(ZQ::StandaloneParticleRegistry());
        ZQ::SRand(seed);
        m_room = kRooms[Pick(static_cast<int>(std::size(kRooms)))];
        PlayersRecord = {};
        CPlayerProfile& profile = GetCurrentProfile();
        profile.numberVars[NUMVAR_TUTORIALS] = 0.0f;
        profile.numberVars[NUMVAR_STAGE] = static_cast<float>(std::atoi(GetStageNumberText(m_room).c_str()));
        const bool furnish = Chance(50);
        const float start = static_cast<float>(200 + Pick(900) + (furnish ? 1500 : 0));
        profile.numberVars[NUMVAR_MONEY] = start;
        Step("room " + m_room + " with $" + std::to_string(static_cast<int>(start)));
        Visit();
        Settle(790, 10);
        if (furnish) Furnish(seed, start);
        for (int step = 0; step < kSteps; ++step) {
            const bool held = static_cast<bool>(field->m_heldItem);
            const bool purchase = held && field->m_freshPurchase;
            const int roll = Pick(100);
            if (purchase && roll < 45)
                PutDown();
            else if (held && !purchase && roll < 50)
                Move();
            else if (held && !purchase && roll < 85)
                Release();
            else if (roll < 30)
                Buy();
            else if (roll < 60)
                Press();
            else if (roll < 70)
                Turn();
            else if (roll < 78)
                SellBack();
            else if (roll < 88)
                EndRound();
            else
                Frame(Pick(800), Pick(600), false);
            if (::testing::Test::HasFatalFailure()) return;
            Check(seed, start);
            if (::testing::Test::HasFatalFailure()) return;
        }
        EndRound();
    }

    void Check(uint32_t seed, float money) {
        const std::string faults = CDecorRoomCheck(*field, money).Faults();
        ASSERT_TRUE(faults.empty()) << faults << "seed " << seed << ", steps:\n" << Steps();
        const std::string order = m_depth.Faults(*field);
        ASSERT_TRUE(order.empty()) << "drawing order: " << order << "seed " << seed << ", steps:\n"
                                   << Steps();
    }

    // Purchases put down beside the room's things, on the tables and on the walls, some turned;
    // at times one of the room's own things is moved first, and purchases stand on it and where
    // the level lays it.
    void Furnish(uint32_t seed, float money) {
        m_furnishing = true;
        TDecorItemList own;
        for (const TDecorItemHolder& item : Movable())
            if (item->GetPlacement() == DECOR_PLACE_FREE) own.push_back(item);
        if (!own.empty() && Chance(60)) {
            const TDecorItemHolder item = own[Pick(static_cast<int>(own.size()))];
            const ZQ::TPoint<int> at = HitPoint(item);
            Step("press " + Point(at.x, at.y) + " on " + CDecorRoomCheck::Name(*item));
            Frame(at.x, at.y, true);
            if (field->m_heldItem == item) {
                const ZQ::TPoint<int> to = CursorFor(FloorPoint());
                Step("move to " + Point(to.x, to.y));
                Frame(to.x, to.y, true);
                Release();
            }
            Check(seed, money);
        }
        const int count = 6 + Pick(12);
        for (int i = 0; i < count && !::testing::Test::HasFatalFailure(); ++i) {
            Buy();
            if (field->m_heldItem && field->m_freshPurchase) PutDown();
            if (Chance(30)) Turn();
            Check(seed, money);
        }
        m_furnishing = false;
    }

    // The next visit of the room, in the same scene: the last visit's room picture goes first,
    // as the scene of its screen would.
    void Visit() {
        if (field && field->m_mainAnimation) field->m_mainAnimation->Destroy();
        LoadField(m_room);
    }

    std::string m_room;
    std::vector<std::string> m_steps;
    bool m_verbose = false;
    bool m_furnishing = false;
    CDecorDepthCheck m_depth;
};

TEST_F(CDecorPlayPropertyTest, TheRoomHoldsAfterEveryStepAndComesBackAsItWasLeft) {
    if (const char* one = std::getenv("QUILLORY_DECOR_SEED")) {
        m_verbose = true;
        const uint32_t seed = static_cast<uint32_t>(std::strtoul(one, nullptr, 10));
        Play(seed);
        ASSERT_FALSE(HasFailure()) << "seed " << seed;
        return;
    }
    for (int seed = 1; seed <= kSequences; ++seed) {
        Play(static_cast<uint32_t>(seed));
        ASSERT_FALSE(HasFailure()) << "seed " << seed << " (QUILLORY_DECOR_SEED=" << seed << " replays it)";
    }
}

}  // namespace
}  // namespace DecorTest

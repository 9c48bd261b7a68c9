#include <algorithm>
#include <utility>

#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "game/CheatMode.h"
#include "game/GameUtils.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "platform/Log.h"
#include "rounds/base/TutorialHelpers.h"
#include "rounds/decor/DecorGameField.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

constexpr float kZero = 0.0f;
// Names of variants end in a three-character number ("_02"); the rest is what they vary.
constexpr size_t kVariantSuffix = 3;

bool Tutorials() {
    const CPlayerProfile& profile = GetCurrentProfile();
    auto it = profile.numberVars.find(NUMVAR_TUTORIALS);
    return it != profile.numberVars.end() && it->second != 0.0f;
}

bool IsRotatableKind(int32_t kind) {
    return kind >= DECOR_ITEM_ON_FLOOR_OR_BASE && kind <= DECOR_ITEM_ON_FLOOR;
}

// The name without its variant number; false for a name too short to have one.
bool VariantBase(const std::string& name, std::string& base) {
    if (name.size() < kVariantSuffix) return false;
    base = name.substr(0, name.size() - kVariantSuffix);
    return true;
}

}  // namespace

CPutDecorItemAction::CPutDecorItemAction(TDecorItemHolder item, CDecorGameField* field)
    : m_item(std::move(item)), m_field(field) {}

void CPutDecorItemAction::Start() {
    const TAnimationPtr animation = m_item ? m_item->GetAnimation() : TAnimationPtr();
    if (animation && m_field) {
        ZQ::CRect box;
        animation->GetBoundingRect(box);
        const float x = static_cast<float>(box.left + box.right) / 2.0f;
        const float y = static_cast<float>(box.top + box.bottom) / 2.0f;
        for (auto [out, file] : {std::pair{&m_leftDust, "Particle\\dust_left.qvp"},
                                 std::pair{&m_rightDust, "Particle\\dust_right.qvp"}}) {
            ZQ::HGENS::CreateParticle(*out, file, kDustSeconds, true);
            if (!*out) continue;
            (*out)->m_layer = animation->GetLayer() - 1;
            (*out)->MoveTo(x, y);
            (*out)->SetScene(m_field->GetScene());
        }
    }
    Finish();
}

TActionHolder CreatePutDecorItemAction(TDecorItemHolder item, CDecorGameField* field) {
    return TActionHolder(new CPutDecorItemAction(std::move(item), field));
}

void CDecorGameField::UpdateRound(const float* dt, bool inputBlocked) {
    const float frame = dt ? *dt : 0.0f;
    UpdateMouseIdle(&frame);
    UpdateFlyObjects(frame);
    UpdateActions(&frame);
    if (m_tutorialDelay > 0.0f) m_tutorialDelay -= frame;
    const bool overMenu = m_itemMenu && m_itemMenu->Update(&frame);
    if (inputBlocked || overMenu || GetQueuedAction()) return;

    CCheatClass& cheat = CheatState();
    if (cheat.command != -1) {
        const int command = cheat.command;
        cheat.command = -1;
        if (command == 1) AddMoney(1000.0f);
    }

    THolder<ZQ::CKeyset> keys = ZQ::GetKeyset();
    const TPoint<int> cursor = ZQ::GetMouse()->GetPoint();
    const bool inArea = m_pickArea.left <= cursor.x && cursor.x <= m_pickArea.right &&
                        m_pickArea.top <= cursor.y && cursor.y <= m_pickArea.bottom;
    // The walk may pick, drop or remove items: it goes over a copy of the list, topmost first.
    const TDecorItemList items = m_items;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        const TDecorItemHolder& item = *it;
        if (!item) continue;
        const bool down = keys->IsSet(ZQ::KEY_MOUSE_LEFT);
        if (!down) {
            if (m_heldItem && m_dragging && !m_freshPurchase) DropHeldItem();
        } else if (m_cursorOnCatalogue) {
            // A press on the catalogue is the catalogue's: it neither picks up what lies under
            // the strip nor puts a purchase down there (a new entry replaces the held one).
        } else if (item->m_motion == DECOR_MOTION_PLACED && !m_dragging && item->HitTest(cursor)) {
            if (inArea) PickUpItem(item);
        } else if (m_heldItem && m_freshPurchase) {
            DropHeldItem();
            return;
        }
        // The grid leaves the held item out from the moment it is picked up (RestampItems).
        if (m_heldItem && m_gridManager) {
            if (CanPutDown(m_heldItem))
                m_heldItem->ShowNormal();
            else
                m_heldItem->ShowInvalid();
        }
        item->m_cursorKnown = true;
        item->m_cursorX = cursor.x;
        item->m_cursorY = cursor.y;
        if (m_gridManager) m_gridManager->PositionItem(*item);
        item->Update(&frame);
        // What it carries was visited before it, as it is drawn over it: drawn where the base
        // took it in this frame, not where it stood a step before.
        MoveWhatItCarries(*item);
    }
    if (!PickItemAt(cursor.x, cursor.y) && keys->IsSet(ZQ::KEY_MOUSE_LEFT) && m_itemMenu) {
        m_itemMenu->SetItem(TDecorItemHolder());
        m_itemMenu->SetVisible(false);
    }
    SortItems();
    if (!(m_tutorialDelay > 0.0f)) ShowTutorials();
}

TDecorItemHolder CDecorGameField::PickItemAt(int x, int y) {
    // The thing the player sees there: the one drawn last.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if (*it && (*it)->HitTest(TPoint<int>(x, y))) return *it;
    return TDecorItemHolder();
}

TDecorItemHolder CDecorGameField::FindItemUnder(const TDecorItemHolder& item) const {
    if (!item) return TDecorItemHolder();
    const ZQ::CRect own = FloorCells(*item);
    // Only a base standing in the room can carry: the first one whose top the item's footprint
    // meets.
    for (const TDecorItemHolder& other : m_items) {
        if (!other || other == item || !other->AcceptsOnTop() || !IsOnGrid(*other)) continue;
        ZQ::CRect overlap;
        if (ZQ::IntersectRect(own, FloorCells(*other), overlap)) return other;
    }
    return TDecorItemHolder();
}

ZQ::CRect CDecorGameField::FloorCells(const CDecorItem& item) {
    // The cells a floor item covers: its stored cell is the one its anchor lies in, and its
    // footprint is stamped from the row in front of it backwards (CDecorGridManager::StampItem).
    return ZQ::CRect{item.m_cellColumn, item.m_cellRow - item.GetFootprintHeight(),
                     item.m_cellColumn + item.GetFootprintWidth(), item.m_cellRow};
}

bool CDecorGameField::IsOnGrid(const CDecorItem& item) const {
    if (item.m_motion == DECOR_MOTION_NONE || item.m_motion == DECOR_MOTION_DRAGGED) return false;
    // Fixed things are in the level's own codes; a variant's look (curtains) stands off the grid.
    if (item.GetPlacement() == DECOR_PLACE_FIXED || item.IsVariant()) return false;
    if (!item.m_carried) return true;
    // What a dragged base carries goes with it, off the grid.
    for (const TDecorItemHolder& base : m_items)
        if (base && base->Carries(&item)) return IsOnGrid(*base);
    return false;
}

bool CDecorGameField::FindCarrier(const TDecorItemHolder& item, TDecorItemHolder& carrier) const {
    carrier.Reset();
    if (!item) return false;
    const int32_t kind = item->GetKind();
    // Only these kinds may stand on a top's cells (DecorGrid.cpp, AllowedCode).
    if (kind != DECOR_ITEM_ON_SURFACE && kind != DECOR_ITEM_ON_FLOOR) return true;
    const TDecorItemHolder base = FindItemUnder(item);
    if (!base) return true;
    const ZQ::CRect own = FloorCells(*item);
    ZQ::CRect overlap;
    ZQ::IntersectRect(own, FloorCells(*base), overlap);
    // Whatever stands on a top stands wholly on it, and on a base that can carry it: half over
    // the edge it would hang in the air once the base moves; a second base in the same place
    // would be drawn as one with the first.
    if (overlap != own || item->AcceptsOnTop()) return false;
    carrier = base;
    return true;
}

bool CDecorGameField::CanPutDown(const TDecorItemHolder& item) const {
    TDecorItemHolder carrier;
    return item && m_gridManager && m_gridManager->CanPlace(*item) && FindCarrier(item, carrier);
}

TDecorItemHolder CDecorGameField::StandOnBase(const TDecorItemHolder& item) {
    TDecorItemHolder base;
    if (!FindCarrier(item, base) || !base || !base->SetItemOnTop(item)) return TDecorItemHolder();
    // Drawn lifted onto the base's top from now on.
    if (m_gridManager) m_gridManager->PositionItem(*base);
    return base;
}

void CDecorGameField::FreeFromBase(const TDecorItemHolder& item) {
    if (!item || !item->m_carried) return;
    for (const TDecorItemHolder& base : m_items)
        if (base) base->ReleaseItemOnTop(item.Get());
    item->m_carried = false;
    item->m_verticalLift = 0.0f;
}

void CDecorGameField::PickUpItem(const TDecorItemHolder& item) {
    if (!item) return;
    const int32_t placement = item->GetPlacement();
    if (placement != DECOR_PLACE_FREE && placement != DECOR_PLACE_MOVABLE) return;
    ItemPickedEvent.Fire();
    m_heldItem = item;
    if (item->m_motion != DECOR_MOTION_DRAGGED) item->BeginDrag();
    item->m_motion = DECOR_MOTION_DRAGGED;
    m_dragging = true;
    if (m_itemMenu) {
        m_itemMenu->SetItem(item);
        m_itemMenu->SetVisible(false);
        m_itemMenu->m_active = false;
    }
    // A carried item taken away leaves its base: it is no longer lifted nor moved with it.
    FreeFromBase(item);
    RestampItems();
    item->m_rotatable = IsRotatableKind(item->GetKind());
}

void CDecorGameField::DropHeldItem() {
    if (!m_heldItem) return;
    TDecorItemHolder held = m_heldItem;
    // The walk places an item after its anchor has followed the cursor: a click right after a
    // jump of the cursor would find what lies under the item's last cell, not under its anchor.
    if (m_gridManager) m_gridManager->PositionItem(*held);
    if (CanPutDown(held)) {
        StandOnBase(held);
        if (held->m_motion == DECOR_MOTION_DRAGGED) held->UpdateFootprint();
        held->m_motion = DECOR_MOTION_SETTLING;
        PlaySoundCue("10 decor item put", 1);
        held->Update(&kZero);
        MoveWhatItCarries(*held);
        QueueAction(CreatePutDecorItemAction(held, this));
        held->m_rotatable = IsRotatableKind(held->GetKind());
        RestampItems();
        if (m_itemMenu) {
            m_itemMenu->SetItem(held);
            m_itemMenu->m_active = true;
        }
        held->ShowNormal();
        if (m_freshPurchase && m_goalCard && !m_goalCard->MatchesAnyTask(held)) m_goalMiss = true;
        m_heldItem.Reset();
    } else {
        if (Tutorials() && IsTutorialUnseen("decor_welcome_4") && !m_queuedPages.count("decor_welcome_4")) {
            m_queuedPages.insert("decor_welcome_4");
            CDecorWithoutArrowTutorialHelper(this, "decor_welcome_4").Show(0);
            OpenTutorialScreen();
        }
        if (m_freshPurchase) {
            RemoveItem(held);
            m_heldItem.Reset();
            m_freshPurchase = false;
        } else {
            ReturnHeldItem();
        }
    }
    ZQ::GetKeyset()->Clear(ZQ::KEY_MOUSE_LEFT);
    m_dragging = false;
    m_freshPurchase = false;
    SortItems();
    UpdateGoalProgress();
}

void CDecorGameField::ReturnHeldItem() {
    const TDecorItemHolder held = m_heldItem;
    if (!held) return;
    held->SetPosition(held->m_dragStartX, held->m_dragStartY);
    if (m_itemMenu) {
        m_itemMenu->SetItem(held);
        m_itemMenu->m_active = true;
        m_itemMenu->SetVisible(true);
    }
    // What it carries comes back with it.
    if (m_gridManager) m_gridManager->PositionItem(*held);
    if (held->m_motion == DECOR_MOTION_DRAGGED) held->UpdateFootprint();
    held->m_motion = DECOR_MOTION_SETTLING;
    // Back where it stood, on whatever carried it there.
    StandOnBase(held);
    RestampItems();
    held->Update(&kZero);
    MoveWhatItCarries(*held);
    held->ShowNormal();
    m_heldItem.Reset();
    m_dragging = false;
}

void CDecorGameField::MoveWhatItCarries(const CDecorItem& base) {
    for (const TDecorItemHolder& top : base.m_itemsOnTop) {
        if (top->m_motion != DECOR_MOTION_PLACED) continue;
        top->SetPosition(top->m_anchorX, top->m_anchorY);
        if (const TAnimationPtr animation = top->GetAnimation()) animation->Update(0.0f);
    }
}

bool CDecorGameField::KeepsWhatItCarries(const CDecorItem& base, const TGridCell& delta) const {
    const ZQ::CRect top = FloorCells(base);
    for (const TDecorItemHolder& carried : base.m_itemsOnTop) {
        ZQ::CRect own = FloorCells(*carried);
        own.left += delta.x;
        own.right += delta.x;
        own.top += delta.y;
        own.bottom += delta.y;
        ZQ::CRect overlap;
        if (!ZQ::IntersectRect(own, top, overlap) || overlap != own) return false;
    }
    return true;
}

void CDecorGameField::RotateItem(TDecorItemHolder& item) {
    if (!item || m_heldItem || item->GetPlacement() != DECOR_PLACE_MOVABLE || !m_gridManager) return;
    CDecorGridManager& grid = *m_gridManager;
    // The item and what it carries are tested on a grid without them.
    RestampItems(item.Get());
    item->m_rotated = true;
    auto turn = [&](int quarters) {
        item->m_rotated = false;
        for (int i = 0; i < quarters; ++i)
            item->NextView(m_scene);
        item->UpdateFootprint();
    };
    auto done = [&] {
        RestampItems();
        SortItems();
    };
    // A base turns only where all it carries still stands on its top.
    if (grid.CanPlace(*item) && KeepsWhatItCarries(*item, TGridCell(0, 0))) {
        turn(1);
        PlaySoundCue("12 decor item rotate", 1);
        done();
        return;
    }
    const int32_t fw = item->m_itemRecord ? item->m_itemRecord->footprintWidth : 0;
    const int32_t fh = item->m_itemRecord ? item->m_itemRecord->footprintHeight : 0;
    if (fh < fw && item->m_itemsOnTop.empty()) {
        const int32_t oldX = item->m_anchorX;
        const int32_t oldY = item->m_anchorY;
        const TPoint<float> at =
            grid.CellToScreen(TGridCell(item->m_cellColumn + 1, item->m_cellRow + fw - fh + 1));
        item->m_anchorX = static_cast<int32_t>(at.x) - 1;
        item->m_anchorY = static_cast<int32_t>(at.y) - 1;
        if (grid.CanPlace(*item)) {
            turn(1);
            grid.PositionItem(*item);
            item->Update(&kZero);
            done();
            return;
        }
        item->m_anchorX = oldX;
        item->m_anchorY = oldY;
    }
    // No quarter turn fits: a half turn keeps the footprint.
    turn(2);
    PlaySoundCue("12 decor item rotate", 1);
    done();
}

void CDecorGameField::RemoveItem(TDecorItemHolder& item) {
    if (!item) return;
    // The menu and the walk hand in their own holders: keep the item for the whole removal.
    const TDecorItemHolder gone = item;
    AddMoney(PaidPrice(*gone));
    PlaySoundCue("11 decor item remove", 1);
    FreeFromBase(gone);
    std::erase(m_items, gone);
    if (gone == m_heldItem) m_heldItem.Reset();
    ZQ::GetKeyset()->Clear(ZQ::KEY_MOUSE_LEFT);
    if (m_itemMenu) m_itemMenu->SetItem(TDecorItemHolder());
    item.Reset();
    // What stood on a removed base goes with it: nothing would hold it up any more.
    const TDecorItemList carried = gone->m_itemsOnTop;
    gone->m_itemsOnTop.clear();
    for (TDecorItemHolder top : carried) {
        top->m_carried = false;
        RemoveItem(top);
    }
    UpdateGoalProgress();
    RestampItems();
}

bool CDecorGameField::CanAfford(TDecorItemHolder entry) {
    if (!entry) return false;
    if (entry->IsVariant()) {
        // A variant with nothing in the room to change would charge for nothing.
        const TDecorItemHolder replaced = FindReplacedItem(entry);
        return replaced && m_decorMoney + replaced->GetPrice() >= entry->GetPrice();
    }
    return m_decorMoney >= entry->GetPrice();
}

void CDecorGameField::PurchaseItem(TDecorItemHolder entry) {
    if (!entry) return;
    if (entry->IsVariant() && !FindReplacedItem(entry)) {
        ZQ::Platform::Log("Decor variant \"%s\" has nothing to change; not bought",
                          entry->GetItemName().c_str());
        return;
    }
    if (m_heldItem && m_freshPurchase) {
        TDecorItemHolder held = m_heldItem;
        RemoveItem(held);
        m_heldItem.Reset();
        m_dragging = false;
        m_freshPurchase = false;
    } else if (m_heldItem) {
        // An item moved in the room goes back to its place; only a purchase is sold back.
        ReturnHeldItem();
        SortItems();
        UpdateGoalProgress();
    }
    switch (entry->GetPlacement()) {
        case DECOR_PLACE_MOVABLE:
            TakeNewItem(entry);
            break;
        case DECOR_PLACE_WALL:
            if (m_wallCovering) AddMoney(m_wallCovering->GetPrice());
            SetWallSurface(entry);
            break;
        case DECOR_PLACE_FLOOR:
            if (m_floorCovering) AddMoney(m_floorCovering->GetPrice());
            SetFloorSurface(entry);
            break;
        default:
            return;
    }
    AddMoney(-entry->GetPrice());
    UpdateGoalProgress();
    // In the hand from this frame on, though the round may take no input in it.
    SortItems();
}

void CDecorGameField::TakeNewItem(const TDecorItemHolder& entry) {
    if (entry->IsVariant()) {
        ApplyVariant(entry);
        return;
    }
    if (!entry->m_levelObject) return;
    TDecorItemHolder item = CreateDecorItem(*entry->m_levelObject, m_scene);
    if (!item) return;
    const TPoint<int> cursor = ZQ::GetMouse()->GetPoint();
    int w = 0;
    if (const TAnimationPtr animation = item->GetAnimation()) {
        ZQ::CRect box;
        animation->GetBoundingRect(box);
        w = box.right - box.left;
        animation->SetScaleXY(1.0f, 1.0f);
    }
    item->SetPosition(cursor.x - w / 2, cursor.y + item->GetLevelLift());
    item->BeginDrag();
    item->m_fitted = false;
    item->m_motion = DECOR_MOTION_DRAGGED;
    m_heldItem = item;
    m_items.push_back(item);
    if (m_itemMenu) {
        m_itemMenu->SetItem(item);
        m_itemMenu->SetVisible(false);
    }
    m_dragging = true;
    m_freshPurchase = true;
    ZQ::GetKeyset()->Clear(ZQ::KEY_MOUSE_LEFT);
}

void CDecorGameField::PutOnSurface(const TDecorItemHolder& covering) {
    if (!covering) return;
    covering->m_motion = DECOR_MOTION_PLACED;
    // The room's surface shows a covering; its catalogue picture would stand at the level
    // object's place, the screen's corner.
    covering->SetShown(false);
}

void CDecorGameField::SetWallSurface(const TDecorItemHolder& entry) {
    if (!entry->m_levelObject) return;
    if (m_room) m_room->SetWallTexture(entry->GetTextureName(), true);
    m_wallCovering = CreateDecorItem(*entry->m_levelObject, m_scene);
    PutOnSurface(m_wallCovering);
}

void CDecorGameField::SetFloorSurface(const TDecorItemHolder& entry) {
    if (!entry->m_levelObject) return;
    if (m_room) m_room->SetFloorTexture(entry->GetTextureName(), true);
    m_floorCovering = CreateDecorItem(*entry->m_levelObject, m_scene);
    PutOnSurface(m_floorCovering);
}

void CDecorGameField::ApplyVariant(const TDecorItemHolder& entry, bool charge) {
    std::string base;
    if (!entry || !VariantBase(entry->GetItemName(), base)) return;
    bool refunded = !charge;
    for (const TDecorItemHolder& item : m_items) {
        std::string own;
        if (!item || !VariantBase(item->GetRecordName(), own) || own != base) continue;
        if (!refunded) {
            AddMoney(item->GetPrice());
            refunded = true;
        }
        item->ChangeItem(entry->GetItemName());
        if (item->m_motion == DECOR_MOTION_DRAGGED) item->UpdateFootprint();
        item->m_motion = DECOR_MOTION_PLACED;
    }
}

TDecorItemHolder CDecorGameField::FindReplacedItem(const TDecorItemHolder& entry) {
    if (!entry) return TDecorItemHolder();
    if (entry->GetPlacement() == DECOR_PLACE_FLOOR && m_floorCovering) return m_floorCovering;
    if (entry->GetPlacement() == DECOR_PLACE_WALL && m_wallCovering) return m_wallCovering;
    std::string base;
    if (!VariantBase(entry->GetItemName(), base)) return TDecorItemHolder();
    for (const TDecorItemHolder& item : m_items) {
        std::string own;
        if (item && VariantBase(item->GetRecordName(), own) && own == base) return item;
    }
    return TDecorItemHolder();
}

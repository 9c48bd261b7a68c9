#include "rounds/decor/DecorGameField.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "framework/properties/GameProperties.h"
#include "game/GameUtils.h"
#include "game/LevelTable.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"
#include "platform/Log.h"
#include "rounds/base/TutorialHelpers.h"
#include "rounds/decor/DecorLayers.h"
#include "rounds/sort/Hints.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

// A saved view count of any size turns an item a quarter at a time, at most three times.
int32_t ViewSteps(int32_t saved) {
    return ((saved % 4) + 4) % 4;
}

}  // namespace

CDecorGameField::CDecorGameField() = default;

CDecorGameField::~CDecorGameField() {
    // Items that carry each other hold each other: let go first, so that every item is freed.
    for (const TDecorItemHolder& item : m_items)
        if (item) item->m_itemsOnTop.clear();
    m_itemMenu.Reset();
    m_floorCovering.Reset();
    m_wallCovering.Reset();
    m_room.Reset();
    m_heldItem.Reset();
    m_roomAnimation.Reset();
    m_gridManager.Reset();
    m_items.clear();
    m_goalCard.Reset();
}

const CLevelData* CDecorGameField::FindLevel() const {
    auto it = LevelTable.find(m_levelName);
    return it == LevelTable.end() ? nullptr : &it->second;
}

CLevelProgressRecord& CDecorGameField::Progress() const {
    return GetCurrentProfile().levelProgress[m_levelName];
}

int32_t CDecorGameField::StageNumber() const {
    return std::atoi(GetStageNumberText(m_levelName).c_str());
}

std::string CDecorGameField::GetRoomName() const {
    const CLevelData* level = FindLevel();
    return level ? level->theme : std::string();
}

float CDecorGameField::PaidPrice(const CDecorItem& item) {
    const int32_t placement = item.GetPlacement();
    const bool bought =
        placement == DECOR_PLACE_MOVABLE || placement == DECOR_PLACE_WALL || placement == DECOR_PLACE_FLOOR;
    return bought ? item.GetPrice() : 0.0f;
}

TAnimationPtr CDecorGameField::HostedAnimation(const char* drawable) const {
    if (!m_roomAnimation) return TAnimationPtr();
    ZQ::TSubstitutedContainerPtr host =
        ZQ::TSubstitutedContainerPtr::From(m_roomAnimation->FindDrawable(drawable).Get());
    return host ? host->GetSubstituted(0) : TAnimationPtr();
}

TAnimationPtr CDecorGameField::StarsAnimation() const {
    if (!m_roomAnimation || m_roomAnimation->GetDrawableCount() <= static_cast<unsigned>(kStarsDrawable))
        return TAnimationPtr();
    ZQ::TSubstitutedContainerPtr host =
        ZQ::TSubstitutedContainerPtr::From(m_roomAnimation->GetDrawable(kStarsDrawable).Get());
    return host ? host->GetSubstituted(0) : TAnimationPtr();
}

void CDecorGameField::AddMoney(float amount) {
    m_decorMoney += amount;
    TAnimationPtr money = HostedAnimation("_item_money");
    if (!money) return;
    const std::wstring text = L"$ " + FormatNumber(m_decorMoney);
    money->SetChildText("_text", text);
    money->SetChildText("_text_2", text);
}

void CDecorGameField::LoadDecorLevel(TAnimationPtr roomAnimation, const std::string& levelName) {
    m_levelName = levelName;
    m_roomAnimation = roomAnimation;
    m_tutorialDelay = kTutorialDelayMs;
    const CLevelData* level = FindLevel();
    if (!level) ZQ::Platform::Log("Decor level \"%s\" not found; the room stays empty", levelName.c_str());
    if (level && !level->goals.empty())
        m_goalCard = CreateDecorGoalCard(level->goals.front());
    else if (level)
        ZQ::Platform::Log("Decor level \"%s\" has no goal: 0 %%, no goal buttons", levelName.c_str());
    if (level && m_scene) {
        m_mainAnimation = m_scene->CreateAnimation(level->sceneName);
        if (m_mainAnimation) {
            THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
            m_mainAnimation->SetXY(static_cast<float>(properties->m_width) * 0.5f,
                                   static_cast<float>(properties->m_height) * 0.5f);
        }
    }
    std::string floorName;
    std::string wallName;
    if (level) {
        const CLevelProgressRecord& progress = Progress();
        const std::string floorVariant = level->parameters.size() > 0 ? level->parameters[0] : std::string();
        const std::string wallVariant = level->parameters.size() > 1 ? level->parameters[1] : std::string();
        floorName = progress.floorSurface.empty() ? "floor_" + floorVariant : progress.floorSurface;
        wallName = progress.wallSurface.empty() ? "wall_" + wallVariant : progress.wallSurface;
    }
    m_room = CreateDecorRoom(floorName, wallName);
    AddMoney(CurrentNumberVar(NUMVAR_MONEY));
    m_itemMenu = CreateDecorItemMenu(m_scene, TDecorItemHolder());
    m_itemMenu->RotateEvent.Subscribe(this, &CDecorGameField::RotateItem);
    m_itemMenu->DeleteEvent.Subscribe(this, &CDecorGameField::RemoveItem);
    const int32_t stage = StageNumber();
    if (stage >= 1 && stage <= kMaxRewardStage) {
        const std::vector<int32_t>& rewards = GetCurrentProfile().decorGoalRewards;
        m_goalRewarded = rewards.size() >= static_cast<size_t>(stage) && rewards[stage - 1] != 0;
        if (m_goalRewarded && m_goalCard) m_goalCard->SetComplete();
    }
    // The basement asks for nothing, so its card is done whatever stands in it, as every card is
    // from stage 10 on: five stars from the first frame, and none won or lost by a purchase.
    if (IsLastRoom() && m_goalCard) m_goalCard->SetComplete();
}

bool CDecorGameField::ResetRoom() {
    CBaseGameField::Reset();
    RebuildRoom();
    return true;
}

void CDecorGameField::RebuildRoom() {
    for (const TDecorItemHolder& item : m_items)
        if (item) AddMoney(PaidPrice(*item));
    if (m_room && FindLevel()) m_room->Build(m_levelName, m_scene, DECOR_WALL_HEIGHT);
    ClearRoomItems();
    PlaceItems(true);
    // Drawn in order from the first frame, before the round's first update (a goal card or a
    // page may come over the room first).
    SortItems();
    UpdateGoalProgress();
}

void CDecorGameField::ClearRoomItems() {
    if (m_floorCovering) AddMoney(PaidPrice(*m_floorCovering));
    if (m_wallCovering) AddMoney(PaidPrice(*m_wallCovering));
    for (const TDecorItemHolder& item : m_items)
        if (item) item->m_itemsOnTop.clear();
    m_items.clear();
    m_heldItem.Reset();
    if (m_gridManager) RestampItems();
    m_floorCovering.Reset();
    m_wallCovering.Reset();
}

TDecorItemHolder CDecorGameField::MakeItem(const CLevelObjectData& object) {
    return CreateDecorItem(object, m_scene);
}

void CDecorGameField::PlaceItems(bool place) {
    const CLevelData* level = FindLevel();
    if (!level) return;
    TPoint<int> minimum;
    TPoint<int> maximum;
    if (!m_gridManager && m_room && m_room->GetFloorCorners(minimum, maximum))
        m_gridManager = new CDecorGridManager(*level, minimum.x, minimum.y, maximum.x, maximum.y);
    const CLevelProgressRecord& progress = Progress();
    const std::vector<CDecorLayoutRecord> layout = progress.decorLayout;
    m_leftOut.clear();
    if (layout.empty() && progress.floorSurface.empty() && progress.wallSurface.empty()) {
        for (const CLevelObjectData& object : level->objects) {
            if (object.kind != DECOR_PLACE_FREE && object.kind != DECOR_PLACE_FIXED) continue;
            TDecorItemHolder item = MakeItem(object);
            if (!item) continue;
            if (object.kind == DECOR_PLACE_FIXED)
                m_items.push_back(item);
            else if (place)
                PlaceAtLevelPosition(item);
            else if (item->IsVariant())
                m_items.push_back(item);
        }
        return;
    }
    for (const CLevelObjectData& object : level->objects) {
        if (object.kind != DECOR_PLACE_FIXED) continue;
        if (TDecorItemHolder item = MakeItem(object)) m_items.push_back(item);
    }
    if (!place) return;
    // Bought furniture and the room's free items stand once everything else is in the room;
    // variants change looks last, when every item they may change is listed.
    std::vector<CSavedItem> furniture;
    std::vector<TDecorItemHolder> variants;
    for (const CDecorLayoutRecord& record : layout) {
        bool standsOnce = false;
        for (const CLevelObjectData& object : level->objects) {
            if (object.itemName != record.itemName) continue;
            TDecorItemHolder item = MakeItem(object);
            if (!item) continue;
            if (object.kind == DECOR_PLACE_FREE && item->IsVariant()) {
                PlaceAtLevelPosition(item);
            } else if (object.kind == DECOR_PLACE_FREE) {
                furniture.push_back(CSavedItem{item, record, true});
            } else if (item->IsVariant()) {
                variants.push_back(item);
            } else if (object.kind == DECOR_PLACE_FLOOR) {
                PutOnSurface(item);
                m_floorCovering = item;
            } else if (object.kind == DECOR_PLACE_WALL) {
                PutOnSurface(item);
                m_wallCovering = item;
            } else if (object.kind == DECOR_PLACE_MOVABLE && !standsOnce) {
                // A record is one bought item, however many objects share its name.
                standsOnce = true;
                PrepareFromLayout(item, record);
                furniture.push_back(CSavedItem{item, record, false});
            }
        }
    }
    PlaceFurniture(furniture);
    // A saved variant only changes looks: it was paid for when it was bought.
    for (const TDecorItemHolder& variant : variants)
        ApplyVariant(variant, false);
}

void CDecorGameField::PrepareFromLayout(const TDecorItemHolder& item, const CDecorLayoutRecord& record) {
    item->m_rotatable = record.flag;
    item->m_anchorX = record.column;
    item->m_anchorY = record.row;
    item->SetFlipped(record.rotated);
    if (item->GetKind() != DECOR_ITEM_ON_WALL) {
        const int32_t steps = ViewSteps(record.stackValue);
        for (int32_t i = 0; i < steps; ++i)
            item->NextView(m_scene);
    }
    item->UpdateFootprint();
}

void CDecorGameField::PlaceFurniture(const std::vector<CSavedItem>& pending) {
    // The room's free items come back where the level puts them, else the room comes back as it
    // was left: what the player bought is never given up for them, and nothing is given up at
    // all while one of these ways stands the whole room. Else what the player bought stands
    // first and the free items after it wherever they still fit.
    const size_t listed = m_items.size();
    const bool moved = std::any_of(pending.begin(), pending.end(), [](const CSavedItem& saved) {
        const CLevelObjectData* object = saved.item->m_levelObject;
        return saved.free && object &&
               (saved.record.column != static_cast<int32_t>(object->x) ||
                saved.record.row != static_cast<int32_t>(object->y));
    });
    // What a way gives up: bought things first, then free ones left out of the visit.
    struct CTrial {
        std::vector<CSavedItem> refunded;
        std::vector<CSavedItem> leftOut;
        std::pair<size_t, size_t> Loss() const { return {refunded.size(), leftOut.size()}; }
    };
    auto stand = [&](EFreeItems way) {
        CTrial trial;
        for (const CSavedItem& saved : StandAll(pending, way)) {
            if (!saved.free)
                trial.refunded.push_back(saved);
            else if (!StandFreeItem(saved))
                trial.leftOut.push_back(saved);
        }
        return trial;
    };
    EFreeItems best = EFreeItems::AtLevel;
    CTrial chosen = stand(best);
    EFreeItems last = best;
    for (const EFreeItems way : {EFreeItems::AsLeft, EFreeItems::LeftOut}) {
        if (chosen.Loss() == std::pair<size_t, size_t>(0, 0)) break;
        if (way == EFreeItems::AsLeft && !moved) continue;
        TakeBackStood(listed);
        CTrial trial = stand(way);
        last = way;
        if (trial.Loss() < chosen.Loss()) {
            chosen = std::move(trial);
            best = way;
        }
    }
    if (last != best) {
        TakeBackStood(listed);
        chosen = stand(best);
    }
    for (const CSavedItem& saved : chosen.refunded) {
        ZQ::Platform::Log("Decor layout: \"%s\" at (%d, %d) does not fit there; refunded",
                          saved.record.itemName.c_str(), saved.record.column, saved.record.row);
        AddMoney(PaidPrice(*saved.item));
    }
    for (const CSavedItem& saved : chosen.leftOut) {
        // It cost nothing and is kept in the save as it came, so a later visit lays it again
        // once its place is free.
        ZQ::Platform::Log("Decor layout: \"%s\" fits nowhere; left out of this visit",
                          saved.record.itemName.c_str());
        m_leftOut.push_back(saved.record);
    }
    RestampItems();
}

bool CDecorGameField::StandFreeItem(const CSavedItem& saved) {
    const CLevelObjectData* object = saved.item->m_levelObject;
    saved.item->m_rotatable = false;
    if (object) {
        saved.item->m_anchorX = static_cast<int32_t>(object->x);
        saved.item->m_anchorY = static_cast<int32_t>(object->y);
        if (StandSavedItem(saved.item)) return true;
    }
    saved.item->m_anchorX = saved.record.column;
    saved.item->m_anchorY = saved.record.row;
    if (StandSavedItem(saved.item)) return true;
    saved.item->m_motion = DECOR_MOTION_NONE;
    return false;
}

std::vector<CDecorGameField::CSavedItem> CDecorGameField::StandAll(std::vector<CSavedItem> pending,
                                                                   EFreeItems freeItems) {
    std::vector<CSavedItem> leftOut;
    if (freeItems == EFreeItems::LeftOut) {
        auto firstFree = std::stable_partition(pending.begin(), pending.end(),
                                               [](const CSavedItem& saved) { return !saved.free; });
        leftOut.assign(firstFree, pending.end());
        pending.erase(firstFree, pending.end());
    }
    for (const CSavedItem& saved : pending) {
        if (!saved.free) continue;
        const CLevelObjectData* object = saved.item->m_levelObject;
        const bool atLevel = freeItems == EFreeItems::AtLevel && object;
        saved.item->m_rotatable = false;
        saved.item->m_anchorX = atLevel ? static_cast<int32_t>(object->x) : saved.record.column;
        saved.item->m_anchorY = atLevel ? static_cast<int32_t>(object->y) : saved.record.row;
    }
    // Floor coverings first, as a player lays them; what does not fit yet is tried again once
    // the rest stands (a lamp needs its table), and what never fits is not placed at all.
    std::stable_partition(pending.begin(), pending.end(), [](const CSavedItem& saved) {
        return saved.item->GetKind() == DECOR_ITEM_NOT_ON_BASE;
    });
    bool placedAny = true;
    while (!pending.empty() && placedAny) {
        placedAny = false;
        std::vector<CSavedItem> refused;
        for (const CSavedItem& saved : pending) {
            if (StandSavedItem(saved.item))
                placedAny = true;
            else
                refused.push_back(saved);
        }
        pending = std::move(refused);
    }
    pending.insert(pending.end(), leftOut.begin(), leftOut.end());
    return pending;
}

void CDecorGameField::TakeBackStood(size_t listed) {
    for (size_t i = listed; i < m_items.size(); ++i) {
        CDecorItem& item = *m_items[i];
        item.m_itemsOnTop.clear();
        item.m_carried = false;
        item.m_verticalLift = 0.0f;
        item.m_motion = DECOR_MOTION_NONE;
    }
    m_items.resize(std::min(listed, m_items.size()));
    RestampItems();
}

bool CDecorGameField::StandSavedItem(const TDecorItemHolder& item) {
    item->m_motion = DECOR_MOTION_PLACED;
    if (m_gridManager) {
        // Positioned first: a wall item takes the look of its wall, whose footprint is tested.
        m_gridManager->PositionItem(*item);
        item->UpdateFootprint();
        if (!CanPutDown(item)) return false;
        // Whatever stood on a base is carried by it again, as a put-down ties it.
        StandOnBase(item);
        m_gridManager->StampItem(*item);
        m_gridManager->PositionItem(*item);
    }
    item->SetPosition(item->m_anchorX, item->m_anchorY);
    const float zero = 0.0f;
    item->Update(&zero);
    m_items.push_back(item);
    return true;
}

void CDecorGameField::PlaceAtLevelPosition(const TDecorItemHolder& item) {
    const CLevelObjectData* object = item->m_levelObject;
    item->m_anchorX = object ? static_cast<int32_t>(object->x) : 0;
    item->m_anchorY = object ? static_cast<int32_t>(object->y) : 0;
    item->m_rotatable = false;
    if (!item->IsVariant()) {
        item->m_motion = DECOR_MOTION_PLACED;
        if (m_gridManager) {
            m_gridManager->StampItem(*item);
            m_gridManager->PositionItem(*item);
        }
        const float zero = 0.0f;
        item->Update(&zero);
    }
    m_items.push_back(item);
}

bool CompareItemLayers(const TDecorItemHolder& a, const TDecorItemHolder& b) {
    return a->m_layer < b->m_layer;
}

void CDecorGameField::SortItems() {
    std::erase(m_items, TDecorItemHolder());
    // The room's things in depth order over the room's band; the thing in the hand and what it
    // carries over all of them, wherever the hand carries it. Variants standing where the level
    // puts them are drawn on their own layer.
    auto isHeld = [&](const CDecorItem& item) {
        return m_heldItem && (&item == m_heldItem.Get() || m_heldItem->Carries(&item));
    };
    std::vector<CDecorItem*>& room = m_drawnRoom;
    room.clear();
    for (const TDecorItemHolder& item : m_items)
        if (!(item->GetPlacement() == DECOR_PLACE_FREE && item->IsVariant()) && !isHeld(*item))
            room.push_back(item.Get());
    // The order, and so the layers, stay while nothing in the room moves.
    if (m_depthOrder.Update(room, m_gridManager.Get())) GiveRoomLayers(room);
    for (size_t i = 0; i < room.size(); ++i)
        if (room[i]->m_layer != m_roomLayers[i]) room[i]->SetDrawLayer(m_roomLayers[i]);
    if (m_heldItem) {
        // What the held base carries goes with it, over it; its red sign over them all.
        int32_t held = CDecorLayers::kHeld;
        m_heldItem->SetDrawLayer(held);
        std::vector<CDecorItem*> tops;
        for (const TDecorItemHolder& top : m_heldItem->m_itemsOnTop)
            tops.push_back(top.Get());
        m_heldDepthOrder.Update(tops, m_gridManager.Get());
        for (const int32_t i : m_heldDepthOrder.Order())
            tops[static_cast<size_t>(i)]->SetDrawLayer(held = std::min(held + 1, CDecorLayers::kHeldLast));
        if (m_heldItem->m_redSign)
            m_heldItem->m_redSign->SetLayer(std::min(held + 1, CDecorLayers::kHeldLast));
    }
    for (size_t i = 1; i < m_items.size(); ++i)
        for (size_t j = i; j > 0 && CompareItemLayers(m_items[j], m_items[j - 1]); --j)
            std::swap(m_items[j], m_items[j - 1]);
}

void CDecorGameField::GiveRoomLayers(const std::vector<CDecorItem*>& room) {
    const std::vector<int32_t>& order = m_depthOrder.Order();
    // The level's layer and the place in the order while the band holds them; else as many
    // layers as the deepest row of things that hide one another needs.
    const int32_t first = CDecorLayers::kRoomFirst;
    const int32_t last = CDecorLayers::kRoomLast;
    std::vector<int32_t> layers(order.size());
    int32_t layer = first;
    for (size_t k = 0; k < order.size(); ++k) {
        const CLevelObjectData* object = room[static_cast<size_t>(order[k])]->m_levelObject;
        const int32_t level = object ? std::clamp(object->layer, first, last) : first;
        layers[k] = layer = std::max(level + static_cast<int32_t>(k) + 1, layer + 1);
    }
    if (!layers.empty() && layers.back() > last)
        for (size_t k = 0; k < order.size(); ++k)
            layers[k] = std::min(first + 1 + m_depthOrder.Steps()[static_cast<size_t>(order[k])], last);
    m_roomLayers.assign(room.size(), first);
    for (size_t k = 0; k < order.size(); ++k)
        m_roomLayers[static_cast<size_t>(order[k])] = layers[k];
}

void CDecorGameField::RestampItems(const CDecorItem* lifted) {
    if (!m_gridManager) return;
    // The grid is drawn anew from the room: lifting one item never takes the cells of another
    // (a plant on a carpet, a lamp on a table) with it. Coverings first, then what stands on the
    // floor, then what stands on those, each over the one below. Items never placed (fixed
    // ones, variants standing where the level put them) are in the level's own codes; a held
    // item and what it carries are off the grid.
    CDecorGrid& grid = m_gridManager->Grid();
    grid.CopyFromLevel(TGridCell(0, 0), CGrid::kSize, CGrid::kSize);
    auto lies = [&](const CDecorItem& item) {
        if (!IsOnGrid(item) || &item == lifted) return false;
        if (lifted && item.m_carried && lifted->Carries(&item)) return false;
        return true;
    };
    for (int layer = 0; layer < 3; ++layer) {
        for (const TDecorItemHolder& item : m_items) {
            if (!item || !lies(*item)) continue;
            const int32_t at = item->m_carried ? 2 : item->GetKind() == DECOR_ITEM_NOT_ON_BASE ? 0 : 1;
            if (at == layer) m_gridManager->StampItem(*item);
        }
    }
}

int32_t CDecorGameField::GetStars() const {
    if (!m_goalCard) return 0;
    return static_cast<int32_t>(std::floor(m_goalCard->GetPercent() / 100.0f * 5.0f));
}

void CDecorGameField::FireGoalCompleteEvent(bool complete) {
    GoalCompleteEvent.Fire(complete, true);
}

void CDecorGameField::UpdateGoalProgress() {
    EvaluateGoal();
    TAnimationPtr bar = HostedAnimation("_progress");
    TAnimationPtr stars = StarsAnimation();
    const float percent = m_goalCard ? m_goalCard->GetPercent() : 0.0f;
    if (percent != m_lastPercent) {
        const int32_t newStars = GetStars();
        if (m_shownStars == newStars && percent > m_lastPercent) PlaySoundCue("2 Star_half", 1);
        if (bar) bar->SetScaleXY(percent / 100.0f, 1.0f);
        m_lastPercent = percent;
    }
    const int32_t newStars = GetStars();
    if (newStars == m_shownStars || !stars) return;
    if (newStars > m_shownStars) {
        ZQ::CRect box;
        stars->GetBoundingRect(box);
        int w = 0;
        if (stars->GetDrawableCount() > 0) {
            if (const ZQ::CRect* part = stars->GetDrawable(0)->GetRect()) w = part->right - part->left;
        }
        THolder<ZQ::HGENS::CQVParticle> particle;
        ZQ::HGENS::CreateParticle(particle, "Particle\\decor_stars.qvp", 0.3f, true);
        if (particle) {
            particle->m_layer = kStarParticleLayer;
            const TPoint<float> at = *stars->GetPosition();
            particle->MoveTo(static_cast<float>(newStars * w - w / 2) + at.x -
                                 static_cast<float>(box.right - box.left) / 2.0f,
                             at.y);
            particle->SetScene(m_scene);
        }
        if (newStars == kMaxStars) {
            FireGoalCompleteEvent(true);
            // The win saves: the reward goes into that same save, so a game that ends right
            // after the fifth star still has it.
            GrantGoalReward();
            Win();
        }
        PlaySoundCue("Star", 1);
    } else if (m_shownStars == kMaxStars) {
        FireGoalCompleteEvent(false);
    }
    m_shownStars = newStars;
    stars->SetTrack(("rating_" + std::to_string(newStars)).c_str(), 1, false);
}

void CDecorGameField::GrantGoalReward() {
    const int32_t stage = StageNumber();
    if (stage < 1 || stage > kMaxRewardStage) return;
    std::vector<int32_t>& rewards = GetCurrentProfile().decorGoalRewards;
    if (rewards.size() < static_cast<size_t>(stage)) rewards.resize(static_cast<size_t>(stage), 0);
    if (rewards[stage - 1] != 0) return;
    AddBonusHints(1);
    rewards[stage - 1] = 1;
    m_goalRewarded = true;
    if (m_goalCard) m_goalCard->SetComplete();
}

void CDecorGameField::SaveResult() {
    CPlayerProfile& profile = GetCurrentProfile();
    const int32_t stage = StageNumber();
    if (stage >= 1) {
        if (profile.decorRatings.size() < static_cast<size_t>(stage))
            profile.decorRatings.resize(static_cast<size_t>(stage), 0);
        // The rating itself: the shown stars start at 100 until the first update.
        profile.decorRatings[stage - 1] = SavedStars();
    }
    // The room is saved as if the hand let go: a purchase never put down goes back to the
    // catalogue, a dragged item back to where it stood before the drag.
    const bool heldPurchase = m_heldItem && m_freshPurchase;
    const float heldRefund = heldPurchase ? PaidPrice(*m_heldItem) : 0.0f;
    // What a dragged base carries is saved on it, where the base is saved: moved back by the
    // cells the base moved since the drag began. A wall item takes the look of its wall there.
    const TDecorItemHolder dragged = heldPurchase ? TDecorItemHolder() : m_heldItem;
    TGridCell back(0, 0);
    int32_t homeZone = DECOR_ZONE_NONE;
    if (dragged && m_gridManager) {
        TGridCell home;
        homeZone = m_gridManager->ClassifyPoint(home, dragged->m_dragStartX, dragged->m_dragStartY);
        back = TGridCell(home.x - dragged->m_cellColumn, home.y - dragged->m_cellRow);
    }
    if (FindLevel()) {
        CLevelProgressRecord& progress = Progress();
        // The room's surfaces are written even where no covering was bought: a saved room
        // then never reads as a first visit, not even when the player took all out of it.
        if (m_floorCovering)
            progress.floorSurface = m_floorCovering->GetTextureName();
        else if (m_room && progress.floorSurface.empty())
            progress.floorSurface = m_room->m_floorTextureName;
        if (m_wallCovering)
            progress.wallSurface = m_wallCovering->GetTextureName();
        else if (m_room && progress.wallSurface.empty())
            progress.wallSurface = m_room->m_wallTextureName;
        progress.decorLayout.clear();
        CDecorLayoutRecord last;
        std::set<std::string> written;
        for (const TDecorItemHolder& item : m_items) {
            if (!item || (heldPurchase && item == m_heldItem)) continue;
            CDecorLayoutRecord record;
            record.itemName = item->GetItemName();
            record.flag = item->GetKind() == DECOR_ITEM_ON_WALL || item->GetPlacement() == DECOR_PLACE_FREE
                              ? false
                              : item->m_rotatable;
            record.column = item->m_anchorX;
            record.row = item->m_anchorY;
            record.rotated = item->m_flipped;
            if (item == dragged) {
                record.column = item->m_dragStartX;
                record.row = item->m_dragStartY;
                const int32_t kind = item->GetKind();
                const bool onWall = homeZone == DECOR_ZONE_LEFT_WALL || homeZone == DECOR_ZONE_RIGHT_WALL;
                if ((kind == DECOR_ITEM_ON_WALL || kind == DECOR_ITEM_AGAINST_WALL) && onWall)
                    record.rotated = homeZone == DECOR_ZONE_RIGHT_WALL;
            } else if (dragged && m_gridManager && dragged->Carries(item.Get())) {
                const TPoint<int> at = m_gridManager->ShiftedAnchor(*item, back);
                record.column = at.x;
                record.row = at.y;
            }
            record.stackValue = item->m_viewIndex;
            progress.decorLayout.push_back(record);
            last = record;
            written.insert(record.itemName);
            const TAnimationPtr animation = item->GetAnimation();
            if (item->GetPlacement() == DECOR_PLACE_FIXED && item->IsVariant() && animation &&
                animation->GetScale()->x == 1.0f) {
                record.itemName = item->GetRecordName();
                progress.decorLayout.push_back(record);
                last = record;
            }
        }
        for (const CDecorLayoutRecord& record : m_leftOut) {
            // One record brings back every free item of its name.
            if (!written.insert(record.itemName).second) continue;
            progress.decorLayout.push_back(record);
            last = record;
        }
        for (const TDecorItemHolder* covering : {&m_floorCovering, &m_wallCovering}) {
            if (!*covering) continue;
            CDecorLayoutRecord record = last;
            record.itemName = (*covering)->GetItemName();
            progress.decorLayout.push_back(record);
        }
    }
    profile.stringVars[STRVAR_LEVEL] = m_levelName;
    profile.numberVars[NUMVAR_MONEY] = m_decorMoney + heldRefund;
    if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager()) manager->SaveSettings();
}

int32_t CDecorGameField::SavedStars() {
    if (!m_heldItem || m_freshPurchase || !m_goalCard) return GetStars();
    // A dragged item counts where it is saved, back at its place.
    const int32_t motion = m_heldItem->m_motion;
    m_heldItem->m_motion = DECOR_MOTION_PLACED;
    EvaluateGoal();
    const int32_t stars = GetStars();
    m_heldItem->m_motion = motion;
    EvaluateGoal();
    return stars;
}

void CDecorGameField::EvaluateGoal() {
    if (!m_goalCard) return;
    TDecorItemList set = m_items;
    if (m_wallCovering) set.push_back(m_wallCovering);
    if (m_floorCovering) set.push_back(m_floorCovering);
    m_goalCard->EvaluateTasks(set);
}

int32_t CDecorGameField::CountBoughtItems() const {
    int32_t count = 0;
    if (m_floorCovering && m_floorCovering->GetPrice() != 0.0f) ++count;
    if (m_wallCovering && m_wallCovering->GetPrice() != 0.0f) ++count;
    for (const TDecorItemHolder& item : m_items)
        if (item && item->GetPrice() != 0.0f && item->m_motion == DECOR_MOTION_PLACED) ++count;
    return count;
}

bool CDecorGameField::OfferPage(const std::string& page, bool withArrow, const TPoint<float>& point) {
    if (m_queuedPages.count(page) || !IsTutorialUnseen(page)) return false;
    m_queuedPages.insert(page);
    THolder<CDecorTutorialHelper> helper;
    if (withArrow)
        helper = new CDecorWithArrowTutorialHelper(this, page, point);
    else
        helper = new CDecorWithoutArrowTutorialHelper(this, page);
    helper->Show(0);
    return true;
}

void CDecorGameField::OpenTutorialScreen() {
    if (THolder<ZQ::IGameManager> manager = ZQ::GetGameManager())
        manager->CreateOverlayScreen("TutorialScreen", "Tutorial.tutorial_decor", m_scene, nullptr);
}

void CDecorGameField::ShowTutorials() {
    if (CurrentNumberVar(NUMVAR_TUTORIALS) == 0.0f) return;
    // The basement has neither the goal card the welcome names nor stars to tell of.
    const bool rated = !IsLastRoom();
    if (rated) OfferPage("decor_welcome_1", false, TPoint<float>());
    TPoint<float> arrows;
    const TAnimationPtr next = HostedAnimation("_pt_next");
    const TAnimationPtr prev = HostedAnimation("_pt_prev");
    if (next && prev) arrows = (*next->GetPosition() + *prev->GetPosition()) * 0.5f;
    OfferPage("decor_welcome_2", true, arrows);
    bool open = false;
    TPoint<float> pig;
    if (const TAnimationPtr bank = HostedAnimation("_item_pig")) {
        ZQ::CRect box;
        bank->GetBoundingRect(box);
        pig = TPoint<float>(static_cast<float>(box.left + box.right) / 2.0f,
                            static_cast<float>(box.top + box.bottom) / 2.0f);
    }
    open |= OfferPage("decor_welcome_21", true, pig);
    if (rated && CountBoughtItems() >= 5) open |= OfferPage("decor_welcome_3", false, TPoint<float>());
    if (m_goalMiss) open |= OfferPage("decor_welcome_5", false, TPoint<float>());
    if (open) OpenTutorialScreen();
}

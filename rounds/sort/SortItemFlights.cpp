/*
 * Runs the three flights of a found object: into its panel slot, into the end-of-level box, and
 * through a repair at the screen centre. A find starts a collect action: the object lifts in
 * place, then arcs to its slot, and on landing it pays money, leaves the room list and is handed
 * to the field. A repair flies the broken item and its helper to the centre, pays the price
 * difference, swaps in the repaired look, waits for the sparkles and flies the item home,
 * re-enabling play. Every flight goes through Launch, which subscribes the landing callback and
 * hands the fly object to the field's worker.
 */
#include "rounds/sort/SortItemFlights.h"

#include <algorithm>
#include <cmath>

#include "framework/properties/GameProperties.h"
#include "game/GameUtils.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "rounds/base/BaseGameField.h"
#include "rounds/base/EngineCalls.h"
#include "rounds/base/ZoomAction.h"
#include "rounds/sort/SortGameField.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

// Positions are taken in whole pixels before midpoints are formed.
TPoint<int> PixelPosition(const TAnimationPtr& animation) {
    // With no animation the position is the origin.
    if (!animation) return TPoint<int>(0, 0);
    const TPoint<float> at = *animation->GetPosition();
    // Truncation toward zero: 12.7 becomes 12 and -0.5 becomes 0.
    return TPoint<int>(static_cast<int>(at.x), static_cast<int>(at.y));
}

TPoint<float> ToFloat(const TPoint<int>& point) {
    return TPoint<float>(static_cast<float>(point.x), static_cast<float>(point.y));
}

TPoint<float> ScaleOf(const TAnimationPtr& animation) {
    return animation ? *animation->GetScale() : TPoint<float>(1.0f, 1.0f);
}

bool HasExtent(const TAnimationPtr& animation) {
    ZQ::CRect rect;
    // An empty or inverted rectangle counts as no extent.
    animation->GetBoundingRect(rect);
    return rect.right > rect.left && rect.bottom > rect.top;
}

THolder<CFlyObject> MakeFlight(const TAnimationPtr& animation, float durationMs) {
    THolder<CFlyObject> fly = CreateFlyObject();
    fly->AddAnimation(animation);
    fly->SetDuration(durationMs);
    return fly;
}

// Falls back to the scroll list's default layer when the panel or its item list is missing.
int32_t ItemListLayer(const CSortGameField& field) {
    return field.m_panel && field.m_panel->m_itemList ? field.m_panel->m_itemList->m_layer
                                                      : CScrollList::kLayer;
}

void ZoomMoneyCounter(const CSortGameField& field) {
    // Without a panel, or without the counter in it, nothing zooms; otherwise show_zoom plays
    // once.
    if (!field.m_panel) return;
    if (TAnimationPtr counter = GetHostedAnimation(field.m_panel->GetAnimation(), "_item_money"))
        counter->Play("show_zoom", 1, false);
}

}  // namespace

CSortFlightAction::~CSortFlightAction() {
    // A fly object may outlive this action in the worker: it must not land into a freed action.
    for (auto& [fly, delegate] : m_subscribed)
        fly->m_landedDelegates.Remove(delegate);
}

void CSortFlightAction::AddToWorker(const THolder<CFlyObject>& fly) {
    // Without a field the fly object is only updated at 0 ms and not given to any worker.
    fly->Update(0.0f);
    if (m_field) m_field->AddFlyObject(fly);
}

THolder<ZQ::HGENS::CQVParticle> CSortFlightAction::StartParticle(const char* file, float lifetimeSeconds,
                                                                 int32_t layer,
                                                                 const TPoint<float>& at) const {
    THolder<ZQ::HGENS::CQVParticle> particle;
    ZQ::HGENS::CreateParticle(particle, file, lifetimeSeconds, true);
    // The particle is still returned when the field is missing, but it is neither placed nor put
    // in a scene.
    if (!particle || !m_field) return particle;
    particle->m_layer = layer;
    particle->MoveTo(at.x, at.y);
    particle->SetScene(m_field->GetScene());
    return particle;
}

// ---- collect

CCollectItemAction::CCollectItemAction(const THolder<CSortClickObject>& object, CSortGameField* field)
    : CSortFlightAction(field), m_object(object) {
    // The flag stays up until OnLanded clears it.
    if (m_object) m_object->m_beingCollected = true;
}

void CCollectItemAction::Start() {
    const TAnimationPtr animation = m_object ? m_object->GetAnimation() : TAnimationPtr();
    if (!animation || !m_field) {
        // Nothing to fly: the find is booked at once.
        if (m_object && m_field) OnLanded(THolder<CFlyObject>());
        Finish();
        return;
    }
    // The object's display name pops up where the object stands.
    m_message = CreateAnimMessage("interface.screen_mesage", m_field->GetScene());
    if (m_object->m_itemRecord) m_message->SetText(m_object->m_itemRecord->displayName);
    const TPoint<float> at = *animation->GetPosition();
    m_message->PlaceAt(at.x, at.y);
    m_message->Show();

    // Twenty layers above the item list, so the lifted object draws over the panel.
    m_object->SetLayers(ItemListLayer(*m_field) + 20);
    const TPoint<float> scale = ScaleOf(animation);
    THolder<CFlyObject> lift = MakeFlight(animation, kLiftMs);
    // Grows to 1.5 times over kLiftMs: a scale of (0.8, 0.8) ends at (1.2, 1.2).
    ZQ::SetScaleLine(lift, scale, TPoint<float>(scale.x * 1.5f, scale.y * 1.5f));
    Launch(lift, &CCollectItemAction::OnLifted);
}

TPoint<float> CCollectItemAction::GetTarget() const {
    const TAnimationPtr animation = m_object->GetAnimation();
    CSortPanel* panel = m_field->m_panel.Get();
    // Items go to their own slot and other kinds to slot 0 of the helper list; an item with slot
    // -1 falls through to its current position.
    if (panel && m_object->m_kind == LEVEL_OBJECT_ITEM && panel->m_itemList) {
        const int32_t slot = m_field->GetItemSlot(*m_object);
        if (slot >= 0) return panel->m_itemList->GetSlotPosition(slot);
    } else if (panel && m_object->m_kind != LEVEL_OBJECT_ITEM && panel->m_helperList) {
        return panel->m_helperList->GetSlotPosition(0);
    }
    // No slot to go to: the object comes down where it is.
    return ToFloat(PixelPosition(animation));
}

void CCollectItemAction::OnLifted(THolder<CFlyObject>) {
    if (!m_object || !m_object->GetAnimation()) return;
    // Enables the trail particles in Update from here on.
    m_secondLeg = true;
    const TAnimationPtr animation = m_object->GetAnimation();
    m_object->SetLayers(kFlightLayer);
    const TPoint<float> scale = ScaleOf(animation);
    // The end scale that fits the object into one panel slot.
    const TPoint<float> fitted = m_object->GetFittedScale(CSortPanel::kSlotSize);
    const TPoint<int> a = PixelPosition(animation);
    const TPoint<float> targetF = GetTarget();
    const TPoint<int> t(static_cast<int>(targetF.x), static_cast<int>(targetF.y));
    TPoint<int> m((a.x + t.x) / 2, (a.y + t.y) / 2);
    const int halfHeight = ZQ::GetGameProperties()->m_height / 2;
    // The apex is pushed 100 px toward the vertical middle: with a height of 768, a midpoint at y
    // 500 becomes 400 and one at y 200 becomes 300.
    m.y += m.y > halfHeight ? -100 : 100;

    THolder<CFlyObject> fly = MakeFlight(animation, kFlightMs);
    ZQ::SetParabolaTrajectory(fly, ToFloat(a), ToFloat(m), ToFloat(t));
    ZQ::SetScaleLine(fly, scale, fitted);
    Launch(fly, &CCollectItemAction::OnLanded);
}

// The trail timer also runs during the lift, so the first trail can start on the first frame of
// the second leg.
void CCollectItemAction::Update(const float* frameMs) {
    const float dt = frameMs ? *frameMs : 0.0f;
    if (m_message) m_message->Update(dt);
    m_trailTimer += dt;
    if (m_secondLeg && m_trailTimer >= kTrailMs && m_object && m_object->GetAnimation()) {
        m_trail = StartParticle("Particle\\sort_get_object.qvp", 0.5f, kTrailLayer,
                                *m_object->GetAnimation()->GetPosition());
        m_trailTimer = 0.0f;
    }
}

void CCollectItemAction::OnLanded(THolder<CFlyObject>) {
    // Guards against booking the find twice.
    if (IsFinished()) return;
    CSortGameField& field = *m_field;
    const THolder<CSortClickObject> object = m_object;
    const TAnimationPtr animation = object->GetAnimation();
    const bool helper = object->m_kind == LEVEL_OBJECT_HELPER;
    const int32_t listLayer = ItemListLayer(field);
    // A repairable object bursts red, any other green.
    const bool worthRepair = object->GetRepairedPrice() > object->GetPrice();
    if (animation) {
        animation->Update(0.0f);
        animation->SetOpacity(1.0f);
        if (!helper)
            StartParticle(worthRepair ? "Particle\\item_blow_red.qvp" : "Particle\\item_blow_green.qvp", 0.3f,
                          listLayer + 1, *animation->GetPosition());
    }
    // With tutorials on and the complex tutorial unseen, the field is asked to show it at the
    // landing point.
    if (worthRepair && GetCurrentProfile().numberVars[NUMVAR_TUTORIALS] != 0.0f &&
        IsTutorialUnseen("sort_complex")) {
        field.m_complexTutorialPoint = animation ? PixelPosition(animation) : TPoint<int>(0, 0);
        field.m_complexTutorialRequest = true;
    }

    object->SetLayers(listLayer + 2);
    // A helper brings no money of its own: its worth comes with the repair.
    if (!helper) field.AddMoney(object->m_repaired ? object->GetRepairedPrice() : object->GetPrice());
    // A helper is hidden and disabled here; its repair shows it again only through the broken
    // item.
    if (helper) {
        object->m_enabled = false;
        if (animation) {
            animation->SetEnabled(false);
            animation->SetVisible(false);
        }
    }
    object->m_beingCollected = false;
    field.OnItemCollected(object);
    auto& room = field.m_sceneObjects;
    // Removes every copy of this holder from the room list.
    room.erase(std::remove(room.begin(), room.end(), object), room.end());
    ZoomMoneyCounter(field);
    field.RefreshPanelLists();
    field.ItemCollectedEvent.Fire();
    if (!helper && object->GetAnimation())
        field.StartAction(CreateZoomAction(object->GetAnimation().Get(), 500.0f, 1, 1.3f));
    Finish();
}

TActionHolder CreateCollectItemAction(const THolder<CSortClickObject>& object, CSortGameField* field) {
    return TActionHolder(new CCollectItemAction(object, field));
}

// ---- into the box

CFlyToBoxItemAction::CFlyToBoxItemAction(const THolder<CSortClickObject>& object, CSortGameField* field)
    : CSortFlightAction(field), m_object(object) {}

void CFlyToBoxItemAction::Start() {
    // A random 0 to 1200 ms, so the items leave for the box at staggered times.
    m_startDelay = static_cast<float>(RandomInt(0, 1200));
}

void CFlyToBoxItemAction::Update(const float* frameMs) {
    const float dt = frameMs ? *frameMs : 0.0f;
    const TAnimationPtr animation = m_object ? m_object->GetAnimation() : TAnimationPtr();
    if (!animation) {
        Finish();
        return;
    }
    m_trailTimer += dt;
    // Trails start only once the object is in the air.
    if (m_trailTimer >= kTrailMs && m_flying) {
        m_trail = StartParticle("Particle\\sort_get_object.qvp", 0.5f, kLayer, *animation->GetPosition());
        m_trailTimer = 0.0f;
    }
    if (m_startDelay > 0.0f) m_startDelay -= dt;
    // The flight is launched on the first frame the delay has run out; m_flying keeps it from
    // being launched again.
    if (m_startDelay > 0.0f || m_flying) return;
    animation->SetLayer(kLayer);
    const TPoint<int> a = PixelPosition(animation);
    const TPoint<int> b(400, 350);
    // Apex 100 px above the midpoint: from (100, 500) the midpoint (250, 425) becomes (250, 325).
    const TPoint<int> m((a.x + b.x) / 2, (a.y + b.y) / 2 - 100);
    const TPoint<float> scale = ScaleOf(animation);
    // Each object takes a random 800 to 1200 ms.
    THolder<CFlyObject> fly = MakeFlight(animation, static_cast<float>(RandomInt(800, 1200)));
    ZQ::SetParabolaTrajectory(fly, ToFloat(a), ToFloat(m), ToFloat(b));
    ZQ::SetScaleLine(fly, scale, TPoint<float>(scale.x * 1.5f, scale.y * 1.5f));
    m_flying = true;
    Launch(fly, &CFlyToBoxItemAction::OnLanded);
}

void CFlyToBoxItemAction::OnLanded(THolder<CFlyObject>) {
    Finish();
    // The landed object stops being drawn.
    if (m_object && m_object->GetAnimation()) m_object->GetAnimation()->SetEnabled(false);
}

TActionHolder CreateFlyToBoxItemAction(const THolder<CSortClickObject>& object, CSortGameField* field) {
    return TActionHolder(new CFlyToBoxItemAction(object, field));
}

// ---- repair

CRepairItemAction::CRepairItemAction(const THolder<CSortClickObject>& broken,
                                     const THolder<CSortClickObject>& helper, CSortGameField* field)
    : CSortFlightAction(field), m_broken(broken), m_helper(helper) {}

void CRepairItemAction::Start() {
    const TAnimationPtr item = m_broken ? m_broken->GetAnimation() : TAnimationPtr();
    const TAnimationPtr helper = m_helper ? m_helper->GetAnimation() : TAnimationPtr();
    // Nothing to repair: the action ends and play is enabled again.
    if (!item || !m_field) {
        Finish();
        if (m_field) m_field->m_playEnabled = true;
        return;
    }
    // Position, scale and layer are kept for the flight home.
    m_broken->m_homePoint = *item->GetPosition();
    m_broken->SaveScale();
    m_rememberedLayer = item->GetLayer();
    m_broken->SetLayers(kFlightLayer);
    THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    const TPoint<float> centre(static_cast<float>(properties->m_width / 2),
                               static_cast<float>(properties->m_height / 2));
    // To full size at the centre, each axis keeping its sign: a mirrored item stays mirrored.
    auto unit = [](const TPoint<float>& s) {
        return TPoint<float>(std::copysign(1.0f, s.x), std::copysign(1.0f, s.y));
    };
    const TPoint<float> itemScale = ScaleOf(item);
    THolder<CFlyObject> itemFly = MakeFlight(item, kFlightMs);
    ZQ::SetLineTrajectory(itemFly, *item->GetPosition(), centre);
    ZQ::SetScaleLine(itemFly, itemScale, unit(itemScale));
    Launch(itemFly);
    // Without a helper the arrival step runs at once while the item is still flying.
    if (!helper) {
        OnHelperArrived(THolder<CFlyObject>());
        return;
    }
    const TPoint<float> helperScale = ScaleOf(helper);
    THolder<CFlyObject> helperFly = MakeFlight(helper, kFlightMs);
    ZQ::SetLineTrajectory(helperFly, *helper->GetPosition(), centre);
    ZQ::SetScaleLine(helperFly, helperScale, unit(helperScale));
    Launch(helperFly, &CRepairItemAction::OnHelperArrived);
}

void CRepairItemAction::OnHelperArrived(THolder<CFlyObject> fly) {
    CSortGameField& field = *m_field;
    if (m_helper) {
        auto& helpers = field.m_foundHelpers;
        helpers.erase(std::remove(helpers.begin(), helpers.end(), m_helper), helpers.end());
    }
    if (fly) fly->RemoveAnimations(false);
    const TAnimationPtr item = m_broken->GetAnimation();
    ZQ::CRect rect;
    item->Refresh();
    item->GetBoundingRect(rect);
    // Summed in 64 bits so wide coordinates cannot overflow: left 100 and right 300 give a centre
    // x of 200.
    const TPoint<float> centre(static_cast<float>((int64_t{rect.left} + rect.right) / 2),
                               static_cast<float>((int64_t{rect.top} + rect.bottom) / 2));
    m_repairParticle = StartParticle("Particle\\obj_repair2.qvp", 1.0f, kRepairLayer, centre);

    // Only the difference is paid, never less than 0: price 10 and repaired price 25 add 15, which
    // together with the 10 paid on landing makes the repaired price.
    field.AddMoney(std::max(0.0f, m_broken->GetRepairedPrice() - m_broken->GetPrice()));
    ZoomMoneyCounter(field);

    // The repaired look and record replace the broken ones; the fitted flag is cleared and the
    // rectangle read again from the new look.
    m_broken->SetAnimationSuffix("_repaired");
    m_broken->LookUpItemRecord("_repaired");
    m_broken->m_repaired = true;
    m_broken->m_fitted = false;
    if (TAnimationPtr repaired = m_broken->GetAnimation()) {
        repaired->Refresh();
        repaired->GetBoundingRect(m_broken->m_rect);
    }
    if (m_helper) {
        m_helper->m_enabled = false;
        if (TAnimationPtr helper = m_helper->GetAnimation()) {
            helper->SetEnabled(false);
            helper->SetVisible(false);
        }
    }
    PlaySoundCue("20 Item upgrade", 1);
    m_returning = true;
}

void CRepairItemAction::Update(const float*) {
    if (!m_returning) return;
    // A particle that could not be created counts as over, so the item flies home at once.
    if (m_repairParticle && m_repairParticle->IsAlive()) return;
    // Exactly once: the flight home starts as the sparkles are over.
    m_returning = false;
    const TAnimationPtr item = m_broken->GetAnimation();
    if (!item) {
        OnHome(THolder<CFlyObject>());
        return;
    }
    THolder<CFlyObject> fly = MakeFlight(item, kFlightMs);
    ZQ::SetLineTrajectory(fly, *item->GetPosition(), m_broken->m_homePoint);
    // Per axis back to the scale it had in its slot; a look without extent keeps its scale.
    if (HasExtent(item)) ZQ::SetScaleLine(fly, ScaleOf(item), m_broken->m_savedScale);
    Launch(fly, &CRepairItemAction::OnHome);
}

void CRepairItemAction::OnHome(THolder<CFlyObject>) {
    CSortGameField& field = *m_field;
    // Back to the layer it had before the repair, the panel redrawn, play enabled, and the
    // helper-found banner played out with _hide.
    m_broken->SetLayers(m_rememberedLayer);
    field.RefreshPanelLists();
    field.m_playEnabled = true;
    if (field.m_helperFoundAnimation) {
        field.m_helperFoundAnimation->SetEnabled(true);
        field.m_helperFoundAnimation->Play("_hide", 1, false);
    }
    Finish();
}

TActionHolder CreateRepairItemAction(const THolder<CSortClickObject>& broken,
                                     const THolder<CSortClickObject>& helper, CSortGameField* field) {
    return TActionHolder(new CRepairItemAction(broken, helper, field));
}

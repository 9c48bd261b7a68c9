/*
 * Runs the two flights that end a drop in the mini game. Launch subscribes the action's Landed
 * handler to a fly object, records the pair so that the destructor can unsubscribe it, and hands
 * the fly object to the field. The put-back action flies the item in a straight line to its home
 * and finishes when it lands. The collect action shrinks the item where it lies and half-fades it
 * on landing; on the next Update it removes the item from the field and finishes.
 */
#include "rounds/mini/MiniItemFlights.h"

#include "rounds/mini/MiniGameField.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

CMiniFlightAction::~CMiniFlightAction() {
    // Each pair that Launch recorded is unsubscribed, whether or not its flight has landed.
    for (auto& [fly, delegate] : m_subscribed)
        fly->m_landedDelegates.Remove(delegate);
}

void CMiniFlightAction::Launch(const THolder<CFlyObject>& fly) {
    THolder<ZQ::TFlyObjectDelegate> delegate =
        ZQ::MakeDelegate<ZQ::TFlyObjectDelegate>(this, &CMiniFlightAction::Landed);
    fly->m_landedDelegates.Subscribe(delegate);
    m_subscribed.emplace_back(fly, delegate);
    if (m_field) m_field->AddFlyObject(fly);
}

void CPutBackMiniItemAction::Start() {
    const TAnimationPtr animation = m_item ? m_item->GetAnimation() : TAnimationPtr();
    if (!animation || !m_field) {
        // Without an animation or a field nothing can fly, so the action finishes at once instead
        // of waiting for a landing.
        Finish();
        return;
    }
    const TPoint<float> at = *animation->GetPosition();
    const TPoint<int> home = m_item->GetHome();
    THolder<CFlyObject> fly = CreateFlyObject();
    fly->AddAnimation(animation);
    fly->SetDuration(kFlightMs);
    // The start is truncated to whole pixels, like the home, so an item at (97.8, 45.2) flies from
    // (97, 45).
    ZQ::SetLineTrajectory(
        fly,
        TPoint<float>(static_cast<float>(static_cast<int>(at.x)), static_cast<float>(static_cast<int>(at.y))),
        TPoint<float>(static_cast<float>(home.x), static_cast<float>(home.y)));
    Launch(fly);
}

void CPutBackMiniItemAction::OnLanded(THolder<CFlyObject>) {
    Finish();
}

void CCollectMiniItemAction::Start() {
    const TAnimationPtr animation = m_item ? m_item->GetAnimation() : TAnimationPtr();
    if (!animation || !m_field) {
        // Nothing to shrink: the item leaves at once.
        m_landed = true;
        return;
    }
    // The animation is enabled so that the shrink is seen even on an item that was hidden.
    animation->SetEnabled(true);
    THolder<CFlyObject> fly = CreateFlyObject();
    fly->AddAnimation(animation);
    fly->SetDuration(kFlightMs);
    // The scale runs from its current value to 0.1 on both axes over 200 ms.
    ZQ::SetScaleLine(fly, *animation->GetScale(), TPoint<float>(kEndScale, kEndScale));
    Launch(fly);
}

void CCollectMiniItemAction::OnLanded(THolder<CFlyObject>) {
    if (m_item) {
        if (TAnimationPtr animation = m_item->GetAnimation()) animation->SetOpacity(128.0f);
    }
    m_landed = true;
}

void CCollectMiniItemAction::Update(const float*) {
    // Removal happens here, outside the landing callback, on the first Update after landing; the
    // IsFinished check stops a second removal.
    if (!m_landed || IsFinished()) return;
    if (m_item && m_field) m_field->RemoveItem(m_item);
    m_item.Reset();
    Finish();
}

TActionHolder CreatePutBackMiniItemAction(const THolder<CMiniItem>& item, CMiniGameField* field) {
    return TActionHolder(new CPutBackMiniItemAction(item, field));
}

TActionHolder CreateCollectMiniItemAction(const THolder<CMiniItem>& item, CMiniGameField* field) {
    return TActionHolder(new CCollectMiniItemAction(item, field));
}

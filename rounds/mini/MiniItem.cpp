/*
 * Implements the items and the flashlight of the drag-and-drop mini game. An item is hit by its
 * pixel mask when its record asks for one, and by its rectangle otherwise. MoveBy shifts an item's
 * animation by a drag offset, and RememberHome stores the position that GetHome later hands to the
 * put-back flight. Overlaps samples the target's bounding box on a grid and asks both items'
 * HitTest at each point. The flashlight stays hidden while Update counts its delay down, then
 * follows the cursor, clamped to the screen.
 */
#include "rounds/mini/MiniItem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/input/Mouse.h"
#include "framework/properties/GameProperties.h"
#include "rounds/base/BaseGameField.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

constexpr int kOverlapStep = 5;  // px between the sample points of an overlap test

}  // namespace

CMiniItem::CMiniItem(const CLevelObjectData& object, THolder<ZQ::IScene> scene)
    : CBaseClickObject(object, std::move(scene)) {}

CMiniItem::~CMiniItem() {
    m_itemState.Reset();
}

bool CMiniItem::HitTest(const TPoint<int>& point, bool) {
    // The refreshBounds argument is ignored: the rectangle test is always asked with true, so it
    // uses the item's current position.
    if (!m_itemRecord || !m_itemRecord->maskHit) return IsInRect(point, true);
    return MaskHitTest(point);
}

void CMiniItem::MoveBy(const TPoint<float>& offset) {
    if (!m_animation) return;
    const TPoint<float> at = *m_animation->GetPosition();
    // The new position is the old one plus the offset: (100, 40) moved by (-3, 5) gives (97, 45).
    m_animation->SetPosition(TPoint<float>(at.x + offset.x, at.y + offset.y));
}

void CMiniItem::RememberHome() {
    if (!m_animation) return;
    const TPoint<float> at = *m_animation->GetPosition();
    // static_cast truncates toward zero, so 12.9 becomes 12 and -0.5 becomes 0.
    m_home = TPoint<int>(static_cast<int>(at.x), static_cast<int>(at.y));
}

bool CMiniItem::Overlaps(const THolder<CMiniItem>& target, const THolder<CMiniItem>& item) {
    if (!target || !item || !target->m_animation) return false;
    ZQ::CRect box;
    target->m_animation->GetBoundingRect(box);
    // The item is asked only where the target hits.
    for (int x = box.left; x <= box.right; x += kOverlapStep) {
        // Both bounds are inclusive, so a box from 0 to 12 is sampled at 0, 5 and 10, and its last
        // column goes untested unless the width is a multiple of 5.
        for (int y = box.top; y <= box.bottom; y += kOverlapStep) {
            const TPoint<int> point(x, y);
            if (target->HitTest(point, false) && item->HitTest(point, false)) return true;
        }
    }
    return false;
}

THolder<CMiniItem> CreateMiniItem(const CLevelObjectData& entry, THolder<ZQ::IScene> scene) {
    return THolder<CMiniItem>(new CMiniItem(entry, std::move(scene)));
}

CFlashlight::CFlashlight(TAnimationPtr animation, int layer, float delayMs)
    : m_animation(std::move(animation)), m_delay(delayMs) {
    if (!m_animation) return;
    m_animation->SetLayer(layer);
    // The light is shown at once only when the delay is exactly zero; any positive delay starts it
    // hidden.
    m_animation->SetEnabled(m_delay == 0.0f);
}

CFlashlight::~CFlashlight() {
    m_animation.Reset();
}

bool CFlashlight::IsOn() {
    return m_animation && m_animation->IsEnabled();
}

void CFlashlight::Toggle() {
    if (m_animation) m_animation->SetEnabled(!m_animation->IsEnabled());
    m_delay = 0.0f;
}

void CFlashlight::Update(float frameMs) {
    const TPoint<int> pixel = ZQ::GetMouse()->GetPoint();
    TPoint<float> cursor(static_cast<float>(pixel.x), static_cast<float>(pixel.y));
    if (m_delay > 0.0f) {
        m_delay -= frameMs;
        // The negated test also catches a delay that overshoots in one frame: 10 ms left and a 16
        // ms frame leave -6, which switches the light on.
        if (!(m_delay > 0.0f)) {
            if (m_animation) {
                m_animation->SetEnabled(true);
                // The light is placed on the unclamped cursor here; the clamp below corrects that
                // position in the same call.
                m_animation->SetPosition(cursor);
            }
            PlaySoundCue("1 lightof", 1);
        }
    }
    if (!IsOn()) return;
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    // The max with 0 keeps the upper bound from going negative on a zero-size screen, so clamp
    // never gets a top below its bottom; an 800-wide screen gives x in 0..799.
    const float right = static_cast<float>(std::max(0, properties->m_width - 1));
    const float bottom = static_cast<float>(std::max(0, properties->m_height - 1));
    cursor.x = std::clamp(cursor.x, 0.0f, right);
    cursor.y = std::clamp(cursor.y, 0.0f, bottom);
    m_animation->SetPosition(cursor);
}

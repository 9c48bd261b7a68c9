/*
 * Manages the yard sale's grid things, its panel, and the pop-in animation for goods. CSellStuff
 * hit-tests against its picture's box and, when the item record asks, its mask. It scatters
 * sparkle emitters by splitting the unscaled picture box into pieces of about one emitter each,
 * then trying random points that lie well inside the picture. CSellItem only chooses the repaired
 * picture, and CSellPanel wraps the Sell screen's animation and reports its item place.
 * CPutSellItemAction pops a thing in over kDurationMs, after a random offset.
 */
#include "rounds/sell/SellStuff.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/base/Random.h"
#include "game/GameUtils.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

CSellStuff::CSellStuff(const CLevelObjectData& object, THolder<ZQ::IScene> scene)
    : CBaseClickObject(object, std::move(scene)) {}

CSellStuff::CSellStuff(const char* name, int kind, THolder<ZQ::IScene> scene)
    : CBaseClickObject(name, kind, std::move(scene)) {}

CSellStuff::~CSellStuff() {
    // Emitters added by AddSparkles are detached here even when StopSparkles was never called.
    StopSparkles();
}

bool CSellStuff::HitTest(const TPoint<int>& point, bool refreshBounds) {
    if (!IsInRect(point, refreshBounds)) return false;
    // With no item record, or a record without maskHit, the rectangle test alone decides and the
    // answer is true.
    if (!m_itemRecord || !m_itemRecord->maskHit) return true;
    return MaskHitTest(point);
}

void CSellStuff::SetCell(const TGridCell& cell) {
    m_cell = cell;
}

void CSellStuff::SetPosition(const TPoint<float>& position) {
    if (m_animation) m_animation->SetPosition(position);
}

int32_t CSellStuff::FootprintColumns() const {
    return m_itemRecord ? m_itemRecord->footprintHeight : 0;
}

int32_t CSellStuff::FootprintRows() const {
    return m_itemRecord ? m_itemRecord->footprintWidth : 0;
}

void CSellStuff::AddSparkles() {
    if (!m_animation) return;
    // The current scale is kept so it can be put back once the emitters have been placed at scale
    // 1.
    const TPoint<float> scale = *m_animation->GetScale();
    // The emitters are placed on the picture at its own size.
    m_animation->SetScaleXY(1.0f, 1.0f);
    m_animation->Refresh();
    ZQ::CRect box;
    m_animation->GetBoundingRect(box);
    // m_rect takes the unscaled box for the hit tests that follow, which pass refreshBounds false.
    m_rect = box;
    ScatterSparkles(kSparkleDensity, box.left, box.top, box.right, box.bottom, false);
    // Runs extra single-try placements only when the density pass placed fewer than two: two when
    // none were placed, one when one was, none otherwise.
    for (size_t n = m_sparkles.size(); n < 2; ++n)
        ScatterSparkles(kSparkleDensity, box.left, box.top, box.right, box.bottom, true);
    // If every try missed, one emitter goes at the box centre, so there is at least one unless
    // particle creation failed.
    if (m_sparkles.empty()) AddSparkleAt((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    THolder<ZQ::IScene> scene = m_animation->GetOwner();
    for (const THolder<ZQ::HGENS::CQVParticle>& sparkle : m_sparkles) {
        sparkle->SetScene(scene);
        // Emitters draw one layer above the thing.
        sparkle->m_layer = m_animation->GetLayer() + 1;
        // Each starts on its own, so that they do not blink together.
        sparkle->m_delay = static_cast<float>(ZQ::Rand() % 1001);
    }
    // The saved scale is restored and m_rect is read again, so later clicks test the scaled box.
    m_animation->SetScaleXY(scale.x, scale.y);
    m_animation->Refresh();
    m_animation->GetBoundingRect(m_rect);
}

void CSellStuff::ScatterSparkles(float density, int left, int top, int right, int bottom, bool singleTry) {
    // A box turned inside out has no point to draw from.
    if (right < left || bottom < top) return;
    // Splits along the longer side until a piece wants fewer than two emitters: the left or top
    // half recurses, and the loop keeps the rest. Example: a 200×100 box at 0.0004 wants 8, so it
    // splits at x = 100, and the 100×100 half (4) splits again down to 50×50 pieces that want 1
    // each. A singleTry call has count 1 and breaks at once.
    for (;;) {
        const int h = bottom - top;
        const int count =
            singleTry ? 1 : std::max(1, static_cast<int>(density * static_cast<float>(right - left) * h));
        if (count < 2) break;
        if (h < right - left) {
            const int middle = (left + right) / 2;
            ScatterSparkles(density, left, top, middle, bottom, false);
            left = middle + 1;
        } else {
            const int middle = (top + bottom) / 2;
            ScatterSparkles(density, left, top, right, middle, false);
            top = middle + 1;
        }
    }
    const int h = bottom - top;
    // Bounds are inclusive, hence the +1 on each range. A point counts only if it and the four
    // points kSparkleMargin away all hit; the first such point gets the emitter, and a piece whose
    // tries all miss gets none.
    for (int attempt = 0; attempt < kSparkleTries; ++attempt) {
        const int y = top + ZQ::Rand() % (h + 1);
        const int x = left + ZQ::Rand() % (right - left + 1);
        const bool inside = HitTest(TPoint<int>(x, y), false) &&
                            HitTest(TPoint<int>(x - kSparkleMargin, y), false) &&
                            HitTest(TPoint<int>(x + kSparkleMargin, y), false) &&
                            HitTest(TPoint<int>(x, y - kSparkleMargin), false) &&
                            HitTest(TPoint<int>(x, y + kSparkleMargin), false);
        if (inside) {
            AddSparkleAt(x, y);
            return;
        }
    }
}

void CSellStuff::AddSparkleAt(int x, int y) {
    THolder<ZQ::HGENS::CQVParticle> sparkle;
    // If creation fails, nothing is added and m_sparkles is unchanged.
    ZQ::HGENS::CreateParticle(sparkle, "Particle\\sparkles.qvp", -1.0f, false);
    if (!sparkle) return;
    sparkle->MoveTo(static_cast<float>(x), static_cast<float>(y));
    m_sparkles.push_back(sparkle);
}

void CSellStuff::StopSparkles() {
    for (const THolder<ZQ::HGENS::CQVParticle>& sparkle : m_sparkles)
        sparkle->Detach();
    // Clearing drops the held emitters, so HasSparkles turns false.
    m_sparkles.clear();
}

CSellItem::CSellItem(const CLevelObjectData& object, THolder<ZQ::IScene> scene, bool repaired)
    : CSellStuff(object, std::move(scene)), m_repaired(repaired) {
    // The suffix selects the repaired picture, while m_repaired keeps the flag.
    if (repaired) SetAnimationSuffix("_repaired");
}

CSellPanel::CSellPanel(THolder<ZQ::IScene> scene, ZQ::IBase* animation)
    : CBaseClickObject("interface.yard_sale_ui", animation, 0, std::move(scene)) {}

CSellPanel::~CSellPanel() {
    // The animation is the Sell screen's own: the panel lets it go without destroying it.
    m_animation.Reset();
}

ZQ::CRect CSellPanel::GetItemPlaceRect() const {
    return GetMarkerRect(m_animation, "_item_place");
}

CPutSellItemAction::CPutSellItemAction(const THolder<CSellStuff>& item, THolder<ZQ::IScene> scene)
    : m_item(item), m_scene(std::move(scene)), m_offset(ZQ::Rand() % (kMaxOffsetMs + 1)) {
    // m_baseScale is the scale the pop settles back to; without an animation it stays 1×1.
    if (m_item && m_item->m_animation) m_baseScale = *m_item->m_animation->GetScale();
}

CPutSellItemAction::~CPutSellItemAction() = default;

void CPutSellItemAction::Start() {
    m_timeLeft = kDurationMs;
    if (!m_item || !m_item->m_animation) return;
    // Scale 0 keeps the enabled thing invisible until Update's growth starts.
    m_item->m_animation->SetScaleXY(0.0f, 0.0f);
    m_item->m_animation->SetEnabled(true);
}

void CPutSellItemAction::Update(const float* frameMs) {
    // Time counts down from kDurationMs, and elapsed is the time already spent.
    m_timeLeft -= *frameMs;
    const TAnimationPtr animation = m_item ? m_item->m_animation : TAnimationPtr();
    if (!animation) {
        Finish();
        return;
    }
    // On expiry the exact base scale is set, so no overshoot is left behind.
    if (m_timeLeft <= 0.0f) {
        animation->SetScaleXY(m_baseScale.x, m_baseScale.y);
        Finish();
        return;
    }
    const float elapsed = kDurationMs - m_timeLeft;
    const float offset = static_cast<float>(m_offset);
    // The sparkle starts once elapsed passes the offset, and only once, because m_sparkle stays
    // set.
    if (elapsed > offset && !m_sparkle && m_scene) {
        ZQ::HGENS::CreateParticle(m_sparkle, "Particle\\hint_2.qvp", 0.2f, true);
        if (m_sparkle) {
            m_sparkle->SetScene(m_scene);
            m_sparkle->m_layer = animation->GetLayer() + 1;
            m_sparkle->MoveTo(std::trunc(m_item->m_screenPosition.x), std::trunc(m_item->m_screenPosition.y));
        }
    }
    // Growth starts 200 ms after the offset, with u running from 0 to 1 over 200 ms. f equals u up
    // to 1.3, then 2.6 − u, floored at 1. Example: offset + 460 gives u = 1.3 and f = 1.3; offset
    // + 500 gives f = 1.1; from u = 1.6 on, f is 1.
    if (elapsed > offset + 200.0f) {
        const float u = (elapsed - offset - 200.0f) / 200.0f;
        const float f = u <= 1.3f ? u : std::max(1.0f, 2.6f - u);
        animation->SetScaleXY(m_baseScale.x * f, m_baseScale.y * f);
    }
}

TActionHolder CreatePutSellItemAction(const THolder<CSellStuff>& item, THolder<ZQ::IScene> scene) {
    return TActionHolder(new CPutSellItemAction(item, std::move(scene)));
}

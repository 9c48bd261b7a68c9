/*
 * Gives a kitchen-table button its look and its sparkles. Attach and RefreshLook set the part's
 * track from the enabled flag and the look suffix, and a mouse-down switches that suffix to
 * "_next" and marks the button visited. SetSparkles(true) fills the list once through
 * CreateSparkles, which builds a click-object preview of the part to hit-test against, spreads
 * particles over its bounding box with PlaceSparkles and tops up towards kMinSparkles.
 * SetSparkles(false), and the destructor through it, detaches the particles and drops them.
 */
#include "screens/table/TableButton.h"

#include <algorithm>

#include "framework/base/Random.h"
#include "gui/controls/ControlStates.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;

CTableButton::~CTableButton() {
    // The sparkles leave the scene before the button goes; the off path never uses the scene
    // holder, so an empty one does.
    SetSparkles(false, THolder<ZQ::IScene>());
    // The preview only borrows the part: releasing it must not destroy the button's picture.
    if (m_preview) m_preview->m_animation.Reset();
    m_preview.Reset();
}

void CTableButton::Attach(ZQ::HGENS::TControlPtr self, ZQ::TScreenPtr screen) {
    SetState(ZQ::MakeHolder<ZQ::HGENS::CBaseControlInitState>());
    FireEvent2(AttachedEvent, self, screen);
    // The look is set after the attach event, so from the start the part shows "_first", or
    // "_disabled" while disabled.
    RefreshLook();
}

void CTableButton::RefreshLook() {
    // "_disabled" wins over the suffix; without a part there is no track to set.
    if (m_part) m_part->SetTrack(m_enabled ? m_lookSuffix.c_str() : "_disabled", 0, false);
}

void CTableButton::OnMouseDown(ZQ::HGENS::TControlPtr self, const ZQ::TPoint<int>& mouse, int buttons) {
    // Set before the base handler runs, so any look refresh from then on shows "_next"; m_visited
    // is what the table screen counts.
    m_lookSuffix = "_next";
    m_visited = true;
    CButtonControl::OnMouseDown(self, mouse, buttons);
}

void CTableButton::OnMouseLeave(ZQ::HGENS::TControlPtr self) {
    // Puts the part back on the suffix's track before the base control's own leave handling.
    RefreshLook();
    CBaseControl::OnMouseLeave(self);
}

void CTableButton::SetSparkles(bool on, const THolder<ZQ::IScene>& scene) {
    if (on) {
        // Only an empty list is filled, so turning sparkles on twice does not double them.
        if (m_sparkles.empty()) CreateSparkles(scene);
        return;
    }
    for (const THolder<ZQ::HGENS::CQVParticle>& sparkle : m_sparkles)
        sparkle->Detach();
    m_sparkles.clear();
}

void CTableButton::CreateSparkles(const THolder<ZQ::IScene>& scene) {
    // Without a part there is no shape, and no sparkle is made.
    if (!m_part) return;
    // The preview is made once and kept; later calls reuse it with a fresh rect.
    if (!m_preview) {
        const std::string name =
            std::string("Kitchen_screen.") + (m_part->GetName() ? m_part->GetName() : "");
        m_preview = THolder<CBaseClickObject>(new CBaseClickObject(name.c_str(), m_part.Get(), 0, scene));
    }
    ZQ::CRect box;
    // The rect is read after a refresh and handed to the preview, so its hit test covers the same
    // box that is sampled.
    m_part->Refresh();
    m_part->GetBoundingRect(box);
    m_preview->m_rect = box;
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    // A part without extent (an animation without pictures) has no shape to spread over, and the
    // density below would divide by its size.
    if (width > 0 && height > 0) {
        PlaceSparkles(box.left, box.top, box.right, box.bottom, kSparkleDensity);
        if (static_cast<int>(m_sparkles.size()) < kMinSparkles) {
            // As an integer quotient this is 0 for anything larger than a few pixels: one sparkle
            // a run.
            const float second = static_cast<float>(kMinSparkles / width / height);
            // For example, with 1 of 4 placed there are 3 runs, each asking for max(1, 0) = 1
            // sparkle with up to kPlaceTries tries, so the list can still end short.
            const int runs = kMinSparkles - static_cast<int>(m_sparkles.size());
            for (int i = 0; i < runs; ++i)
                PlaceSparkles(box.left, box.top, box.right, box.bottom, second);
        }
    }
    // The centre is the fallback when no random point landed on the shape; a particle that cannot
    // be created still leaves the list empty.
    if (m_sparkles.empty()) AddSparkle((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    const int layer = m_part->GetLayer() + kSparkleLayer;
    for (const THolder<ZQ::HGENS::CQVParticle>& sparkle : m_sparkles) {
        sparkle->SetScene(scene);
        sparkle->m_layer = layer;
        // Each its own start, so that they do not pulse together.
        sparkle->m_delay = static_cast<float>(ZQ::Rand() % (kMaxStartDelayMs + 1));
    }
}

// Splits the box until a region wants fewer than two sparkles, then tries random points for its
// one. For 0,0,200,100 at 0.0002: 4 wanted, split at x=100; the left 100x100 wants 2 and splits at
// y=50 into two regions of 1 (0.98 rounds up to 1); the right 99x100 wants 1.98, so 1. Three
// regions, at most three sparkles. The mid line is left out of the second half.
void CTableButton::PlaceSparkles(int left, int top, int right, int bottom, float density) {
    for (;;) {
        const int width = right - left;
        const int height = bottom - top;
        const float wanted = std::max(1.0f, density * static_cast<float>(width) * static_cast<float>(height));
        const int n = static_cast<int>(wanted);
        if (n >= 2) {
            // Halves along the longer side, the first placed recursively, the second in this loop.
            if (width > height) {
                const int mx = (left + right) / 2;
                PlaceSparkles(left, top, mx, bottom, density);
                left = mx + 1;
            } else {
                const int my = (top + bottom) / 2;
                PlaceSparkles(left, top, right, my, density);
                top = my + 1;
            }
            continue;
        }
        int placed = 0;
        for (int tries = 0; tries < kPlaceTries && placed < n; ++tries) {
            // y first, as the original order of draws.
            const int y = top + ZQ::Rand() % (std::max(0, height) + 1);
            const int x = left + ZQ::Rand() % (std::max(0, width) + 1);
            auto on = [this](int px, int py) {
                // With no preview no point is on the shape, so nothing is placed.
                return m_preview && m_preview->HitTest(ZQ::TPoint<int>(px, py), false);
            };
            // The point and its four neighbours kEdgeTest px away must all hit, which keeps
            // sparkles off thin edges of the mask.
            if (on(x, y) && on(x - kEdgeTest, y) && on(x + kEdgeTest, y) && on(x, y - kEdgeTest) &&
                on(x, y + kEdgeTest)) {
                AddSparkle(x, y);
                ++placed;
            }
        }
        return;
    }
}

void CTableButton::AddSparkle(int x, int y) {
    THolder<ZQ::HGENS::CQVParticle> sparkle;
    // When creation fails nothing is stored, though PlaceSparkles has already counted the point as
    // placed.
    ZQ::HGENS::CreateParticle(sparkle, "Particle\\sparkles.qvp", -1.0f, false);
    if (!sparkle) return;
    sparkle->MoveTo(static_cast<float>(x), static_cast<float>(y));
    m_sparkles.push_back(sparkle);
}

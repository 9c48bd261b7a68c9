#pragma once

#include <list>
#include <string>

#include "framework/base/Geometry.h"
#include "framework/particles/StandaloneParticle.h"
#include "gui/controls/ButtonControl.h"
#include "rounds/base/ClickObject.h"

// A thing on the kitchen table: a button that sparkles until the player has pressed it, shown
// by its part's track "_first" until then and "_next" afterwards ("_disabled" while disabled).
// The sparkles are spread over the thing's shape, which its item record "Kitchen_screen." + the
// part's name gives as a pixel mask.
class CTableButton : public ZQ::HGENS::CButtonControl {
public:
    static constexpr float kSparkleDensity = 0.0002f;  // sparkles per square pixel
    static constexpr int kMinSparkles = 4;
    static constexpr int kPlaceTries = 10;
    static constexpr int kEdgeTest = 5;       // px: a sparkle's neighbours on each side lie on the shape too
    static constexpr int kSparkleLayer = 10;  // over the part
    static constexpr int kMaxStartDelayMs = 1000;

    CTableButton() = default;
    ~CTableButton() override;

    void Attach(ZQ::HGENS::TControlPtr self, ZQ::TScreenPtr screen) override;
    void OnMouseLeave(ZQ::HGENS::TControlPtr self) override;
    void OnMouseDown(ZQ::HGENS::TControlPtr self, const ZQ::TPoint<int>& mouse, int buttons) override;
    void RefreshLook() override;

    // On: the sparkles are made when there are none. Off: they leave the scene for good.
    void SetSparkles(bool on, const ZQ::THolder<ZQ::IScene>& scene);
    void CreateSparkles(const ZQ::THolder<ZQ::IScene>& scene);
    void PlaceSparkles(int left, int top, int right, int bottom, float density);
    void AddSparkle(int x, int y);

    bool IsVisited() const { return m_visited; }
    const std::string& GetLookSuffix() const { return m_lookSuffix; }
    const std::list<ZQ::THolder<ZQ::HGENS::CQVParticle>>& GetSparkles() const { return m_sparkles; }

private:
    std::string m_lookSuffix = "_first";
    bool m_visited = false;
    std::list<ZQ::THolder<ZQ::HGENS::CQVParticle>> m_sparkles;
    ZQ::THolder<CBaseClickObject> m_preview;
};

#pragma once

#include <cstdint>
#include <vector>

#include "framework/base/Base.h"
#include "framework/base/Geometry.h"
#include "framework/model/SceneInterfaces.h"
#include "framework/particles/StandaloneParticle.h"
#include "rounds/base/Action.h"
#include "rounds/base/ClickObject.h"
#include "rounds/base/Grid.h"

// A thing of the yard that stands on the grid: scenery, a thing for sale (CSellItem) or a shopper
// (CPers). It knows its foot point on the screen and its cell, and glitters while a card wants it.
class CSellStuff : public CBaseClickObject {
public:
    static constexpr int kSparkleTries = 400;
    static constexpr int kSparkleMargin = 5;
    static constexpr float kSparkleDensity = 0.0004f;

    CSellStuff(const CLevelObjectData& object, ZQ::THolder<ZQ::IScene> scene);
    CSellStuff(const char* name, int kind, ZQ::THolder<ZQ::IScene> scene);
    ~CSellStuff() override;

    // Inside the rectangle, then on the mask when the item record has one: a thing without a mask
    // is hit anywhere in its picture's box.
    bool HitTest(const ZQ::TPoint<int>& point, bool refreshBounds) override;
    // Scenery and goods: the footprint's top-left cell; shoppers: the centre cell.
    virtual void SetCell(const TGridCell& cell);
    virtual void SetPosition(const ZQ::TPoint<float>& position);

    // About one emitter per 2500 square pixels of the picture, each well inside it; at least one.
    void AddSparkles();
    void AddSparkleAt(int x, int y);
    void StopSparkles();
    bool HasSparkles() const { return !m_sparkles.empty(); }
    // The footprint of the item record: W columns (footprintHeight) by H rows (footprintWidth).
    int32_t FootprintColumns() const;
    int32_t FootprintRows() const;

    ZQ::TPoint<float> m_screenPosition;
    TGridCell m_cell;
    std::vector<ZQ::THolder<ZQ::HGENS::CQVParticle>> m_sparkles;

private:
    // singleTry: one placement only, straight to the tries.
    void ScatterSparkles(float density, int left, int top, int right, int bottom, bool singleTry);
};

// A thing for sale, at the price the field gives it.
class CSellItem : public CSellStuff {
public:
    // A repaired thing shows its repaired picture.
    CSellItem(const CLevelObjectData& object, ZQ::THolder<ZQ::IScene> scene, bool repaired);

    float m_price = 0.0f;
    bool m_repaired = false;
};

// The round's interface: the Sell screen's own animation as a click object, with the area the
// cards stand in and the counters.
class CSellPanel : public CBaseClickObject {
public:
    CSellPanel(ZQ::THolder<ZQ::IScene> scene, ZQ::IBase* animation);
    ~CSellPanel() override;

    // The box of the child "_item_place": its centre, half size 50 × its scale.
    ZQ::CRect GetItemPlaceRect() const;
};

// Pops a thing into its place at the start of a sale: a sparkle, then it grows from nothing to
// 1.3 times its size and settles, after a random offset so the things do not come together.
class CPutSellItemAction : public CActionBase {
public:
    static constexpr float kDurationMs = 2000.0f;
    static constexpr int kMaxOffsetMs = 1780;

    CPutSellItemAction(const ZQ::THolder<CSellStuff>& item, ZQ::THolder<ZQ::IScene> scene);
    ~CPutSellItemAction() override;
    void Start() override;
    void Update(const float* frameMs) override;

    ZQ::THolder<CSellStuff> m_item;
    ZQ::THolder<ZQ::HGENS::CQVParticle> m_sparkle;
    ZQ::THolder<ZQ::IScene> m_scene;
    float m_timeLeft = 0.0f;  // ms
    ZQ::TPoint<float> m_baseScale{1.0f, 1.0f};
    int32_t m_offset = 0;  // ms
};

TActionHolder CreatePutSellItemAction(const ZQ::THolder<CSellStuff>& item, ZQ::THolder<ZQ::IScene> scene);

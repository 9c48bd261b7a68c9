#pragma once

#include <cstdint>
#include <string>

#include "framework/base/Geometry.h"
#include "rounds/base/ClickObject.h"

// One object of a hidden-object room: an item to find, a helper, scenery or an inert object
// (the level object's kind), with the state it goes through while it is found, flown to the
// panel, repaired or pointed at by a hint.
class CSortClickObject : public CBaseClickObject {
public:
    CSortClickObject(const CLevelObjectData& object, ZQ::THolder<ZQ::IScene> scene);
    ~CSortClickObject() override;

    // In the panel, anywhere in the rectangle; in the room, where the item's mask is hit. An
    // object being collected is never hit, so a click goes to whatever lies beneath it.
    bool HitTest(const ZQ::TPoint<int>& point, bool refreshBounds) override;

    // The price the tool tip shows: "$10-25" until repaired, "$25" after, " " without prices.
    std::wstring GetPriceText() const;
    void SetLayers(int32_t layer);
    void SaveScale();
    void MoveTo(float x, float y);
    // Scales the animation down so that its larger side is size, once; an object that fits
    // already keeps its scale and stays unfitted.
    void FitToSize(float size);
    ZQ::TPoint<float> GetFittedScale(float size);
    void PlaceInPanel(float x, float y, float size);
    void ReleaseAnimations();

    // The item record's name ("<name>_repaired" once repaired), or the level item name when the
    // object has no record.
    const std::string& GetItemName() const;
    // The name of the item's helper; empty without one or without record.
    const std::string& GetGroupName() const;
    float GetPrice() const;
    float GetRepairedPrice() const;
    // What the item is worth in the money goal: the larger of its two prices.
    float GetValue() const;

    bool m_fitted = false;
    bool m_repaired = false;
    bool m_inPanel = false;
    int32_t m_savedValue = 0;
    int32_t m_orderNumber = 0;
    ZQ::TPoint<float> m_savedScale{-1.0f, -1.0f};
    bool m_beingCollected = false;
};

ZQ::THolder<CSortClickObject> CreateSortClickObject(const CLevelObjectData& object,
                                                    ZQ::THolder<ZQ::IScene> scene);

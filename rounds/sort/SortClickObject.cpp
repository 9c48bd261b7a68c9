/*
 * Gives a hidden-object room object its round-specific behaviour. Hit testing changes once the
 * object is collected or sits in the panel. Its prices, value and names come from the item record,
 * falling back to zero, an empty name or the level name without one. Its animation can be scaled
 * and moved into a panel slot. PlaceInPanel ties fitting, moving and showing together and
 * refreshes the cached bounds that the panel hit test uses.
 */
#include "rounds/sort/SortClickObject.h"

#include <algorithm>
#include <sstream>
#include <utility>

using ZQ::THolder;
using ZQ::TPoint;

namespace {
const std::string kNoName;
}  // namespace

CSortClickObject::CSortClickObject(const CLevelObjectData& object, THolder<ZQ::IScene> scene)
    : CBaseClickObject(object, std::move(scene)) {}

CSortClickObject::~CSortClickObject() {
    ReleaseAnimations();
}

THolder<CSortClickObject> CreateSortClickObject(const CLevelObjectData& object, THolder<ZQ::IScene> scene) {
    return THolder<CSortClickObject>(new CSortClickObject(object, std::move(scene)));
}

// Order matters: an object being collected is never hit, even once it is in the panel.
bool CSortClickObject::HitTest(const TPoint<int>& point, bool refreshBounds) {
    if (m_beingCollected) return false;
    if (m_inPanel) return IsInRect(point, refreshBounds);
    return CBaseClickObject::HitTest(point, refreshBounds);
}

// Examples: price 10 with no repaired price gives "$10"; 10 and 25 give "$10-25" until repaired
// and "$25" after; both zero give a blank.
std::wstring CSortClickObject::GetPriceText() const {
    const float price = GetPrice();
    const float repaired = GetRepairedPrice();
    // The stream's default notation: up to six significant digits, no trailing zeros.
    std::wostringstream text;
    if (repaired == 0.0f) {
        if (price == 0.0f) return L" ";
        text << L"$" << price;
    } else if (m_repaired) {
        text << L"$" << repaired;
    } else {
        text << L"$" << price << L"-" << repaired;
    }
    return text.str();
}

void CSortClickObject::SetLayers(int32_t layer) {
    if (m_animation) m_animation->SetLayer(layer);
}

void CSortClickObject::SaveScale() {
    if (m_animation) m_savedScale = *m_animation->GetScale();
}

void CSortClickObject::MoveTo(float x, float y) {
    if (m_animation) m_animation->SetXY(x, y);
}

// Only computes the scale and leaves the animation untouched. Example: bounds 120 by 60 with size
// 30 give f = 0.25, so a scale of (1, 1) becomes (0.25, 0.25).
ZQ::TPoint<float> CSortClickObject::GetFittedScale(float size) {
    if (!m_animation) return TPoint<float>(1.0f, 1.0f);
    const TPoint<float> scale = *m_animation->GetScale();
    ZQ::CRect rect;
    m_animation->GetBoundingRect(rect);
    const int larger = std::max(rect.right - rect.left, rect.bottom - rect.top);
    if (!(static_cast<float>(larger) > size)) return scale;
    const float f = size / static_cast<float>(larger);
    return TPoint<float>(scale.x * f, scale.y * f);
}

void CSortClickObject::FitToSize(float size) {
    if (m_fitted || !m_animation) return;
    ZQ::CRect rect;
    m_animation->GetBoundingRect(rect);
    const int larger = std::max(rect.right - rect.left, rect.bottom - rect.top);
    // The negated test also returns on a NaN size, leaving the object unfitted.
    if (!(static_cast<float>(larger) > size)) return;
    // Updated before the scale is read, and refreshed after it is set, so that m_rect holds the
    // shrunk bounds.
    m_animation->Update(0.0f);
    const float f = size / static_cast<float>(larger);
    const TPoint<float> scale = *m_animation->GetScale();
    m_animation->SetScaleXY(scale.x * f, scale.y * f);
    m_animation->Refresh();
    m_animation->GetBoundingRect(m_rect);
    m_fitted = true;
}

void CSortClickObject::PlaceInPanel(float x, float y, float size) {
    m_inPanel = true;
    // Clearing m_fitted makes each placement fit again, to this call's size.
    m_fitted = false;
    FitToSize(size);
    MoveTo(x, y);
    m_enabled = true;
    if (!m_animation) return;
    m_animation->SetEnabled(true);
    m_animation->SetVisible(true);
    m_animation->Refresh();
    m_animation->GetBoundingRect(m_rect);
}

void CSortClickObject::ReleaseAnimations() {
    ReleaseAnimation();
}

const std::string& CSortClickObject::GetItemName() const {
    return m_itemRecord ? m_itemRecord->name : m_name;
}

const std::string& CSortClickObject::GetGroupName() const {
    return m_itemRecord ? m_itemRecord->extraText1 : kNoName;
}

float CSortClickObject::GetPrice() const {
    return m_itemRecord ? m_itemRecord->price : 0.0f;
}

float CSortClickObject::GetRepairedPrice() const {
    return m_itemRecord ? m_itemRecord->repairedPrice : 0.0f;
}

// Example: price 10 and repaired price 25 give 25; with no record both prices are 0, so the value
// is 0.
float CSortClickObject::GetValue() const {
    const float price = GetPrice();
    const float repaired = GetRepairedPrice();
    return price > repaired ? price : repaired;
}

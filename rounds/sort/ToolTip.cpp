#include "rounds/sort/ToolTip.h"

#include <utility>

#include "framework/properties/GameProperties.h"
#include "rounds/sort/SortClickObject.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;

namespace {

int Width(const TAnimationPtr& animation) {
    ZQ::CRect rect;
    animation->GetBoundingRect(rect);
    return rect.right - rect.left;
}

}  // namespace

CToolTipBase::CToolTipBase(const std::string& animationName, THolder<ZQ::IScene> scene)
    : m_scene(std::move(scene)) {
    SetAnimation(animationName);
}

CToolTipBase::~CToolTipBase() = default;

// The tip leaves the scene with the field that made it: a field made again on the same scene (a
// replay) would otherwise add one each time.
CSortToolTip::~CSortToolTip() {
    if (m_animation) m_animation->Destroy();
}

void CToolTipBase::SetAnimation(const std::string& animationName) {
    if (m_animation) m_animation->Destroy();
    m_animation = m_scene ? m_scene->CreateAnimation(animationName) : TAnimationPtr();
    if (!m_animation) return;
    m_animation->SetEnabled(false);
    m_animation->SetTrack("_show", 0, false);
}

THolder<CSortToolTip> CreateSortToolTip(const std::string& animationName, THolder<ZQ::IScene> scene) {
    return THolder<CSortToolTip>(new CSortToolTip(animationName, std::move(scene)));
}

void CSortToolTip::MoveTo(const TPoint<float>& point) {
    THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    const bool left = point.x < static_cast<float>(properties->m_width) * 0.5f;
    const bool upper = point.y < static_cast<float>(properties->m_height) * 0.5f;
    // The tip opens away from the nearer corner, so it stays on screen.
    const char* variant = upper ? (left ? "interface.tooltip_right_bottom" : "interface.tooltip_left_bottom")
                                : (left ? "interface.tooltip_right_top" : "interface.tooltip_left_top");
    SetAnimation(variant);
    m_shown = true;
    if (!m_animation) return;
    m_animation->SetXY(point.x, point.y);
    m_animation->SetEnabled(true);
}

void CSortToolTip::ShowObject(CSortClickObject& object) {
    const CItemData* item = object.m_itemRecord;
    // "none" marks objects that have nothing to say; so does an object without record.
    if (!item || item->displayName == L"none") {
        m_shown = false;
        if (m_animation) m_animation->SetEnabled(false);
        return;
    }
    if (!m_animation) return;
    m_animation->SetChildText("_text_name", item->displayName);
    m_animation->SetChildText("_text_price", object.GetPriceText());
    m_animation->SetChildText("_text_message",
                              object.m_repaired ? std::wstring(L" ") : item->description + L" ");
    m_animation->Update(0.0f);
    FitFrame(static_cast<float>(Width(m_animation)) + 30.0f);
    SetShown(true);
}

void CSortToolTip::SetShown(bool shown) {
    if (shown == m_shown) return;
    m_shown = shown;
    if (!m_animation) return;
    if (shown) {
        m_animation->SetEnabled(true);
        m_animation->Play("_show", 1, false);
    } else {
        m_animation->SetEnabled(false);
    }
}

void CSortToolTip::FitFrame(float width) {
    if (!m_animation) return;
    ZQ::TSubstitutedContainerPtr container =
        ZQ::TSubstitutedContainerPtr::From(m_animation->FindDrawable("_ramka").Get());
    TAnimationPtr frame = container ? container->GetSubstituted(0) : TAnimationPtr();
    if (!frame) return;
    frame->Update(0.0f);
    const int frameWidth = Width(frame);
    // A frame with no width cannot be stretched to any width.
    if (frameWidth <= 0 || !(width > 0.0f)) return;
    frame->SetScaleX(frame->GetScale()->x * width / static_cast<float>(frameWidth));
    frame->Refresh();
}

CAnimMessage::CAnimMessage(const std::string& animationName, THolder<ZQ::IScene> scene)
    : CToolTipBase(animationName, std::move(scene)) {
    if (m_animation) m_animation->SetEnabled(false);
}

CAnimMessage::~CAnimMessage() {
    if (!m_animation) return;
    if (!m_everShown) {
        m_animation->Destroy();
    } else if (!m_hidden) {
        if (!m_animation->Play(("_hide" + m_suffix).c_str(), 0, true)) m_animation->Destroy();
    }
    // Hidden: the hide track runs with remove-when-finished, and the scene drops it at its end.
}

THolder<CAnimMessage> CreateAnimMessage(const std::string& animationName, THolder<ZQ::IScene> scene) {
    return THolder<CAnimMessage>(new CAnimMessage(animationName, std::move(scene)));
}

void CAnimMessage::SetText(const std::wstring& text) {
    if (!m_animation) return;
    m_animation->SetChildText("_text", text);
    m_animation->SetChildText("_text2", text);
}

void CAnimMessage::PlaceAt(float x, float y) {
    if (!m_animation) return;
    THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    m_suffix = y > static_cast<float>(properties->m_height / 2) ? "" : "_d";
    // Measured as placed now: a message just made has not been laid out yet.
    m_animation->Refresh();
    const float half = static_cast<float>(Width(m_animation)) * 0.5f;
    const float excess = x + half - static_cast<float>(properties->m_width);
    if (excess > 0.0f) x -= excess;
    m_animation->SetXY(x, y);
}

void CAnimMessage::Show() {
    m_hidden = false;
    m_everShown = true;
    if (!m_animation) return;
    m_animation->SetEnabled(true);
    m_animation->Play(("_show" + m_suffix).c_str(), 0, false);
}

void CAnimMessage::Update(float frameMs) {
    if (!m_animation) return;
    m_animation->Update(frameMs);
    if (m_animation->IsStopped() && !m_hidden) {
        // Played to be removed when it ends: nothing else takes the message out of the scene.
        if (!m_animation->Play(("_hide" + m_suffix).c_str(), 0, true)) m_animation->Destroy();
        m_hidden = true;
    }
    const TPoint<float> at = *m_animation->GetPosition();
    PlaceAt(at.x, at.y);
}

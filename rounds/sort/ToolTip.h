#pragma once

#include <string>

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/model/SceneInterfaces.h"

class CSortClickObject;

// A pop-up made of one scene animation, which can be replaced by another of a different name.
class CToolTipBase : public ZQ::CRefCount {
public:
    CToolTipBase(const std::string& animationName, ZQ::THolder<ZQ::IScene> scene);
    // Lets go of the animation without destroying it: the scene owns it.
    ~CToolTipBase() override;

    // Destroys the current animation; the new one is made disabled with its "_show" track set.
    void SetAnimation(const std::string& animationName);
    ZQ::TAnimationPtr GetAnimation() const { return m_animation; }

    ZQ::THolder<ZQ::IScene> m_scene;
    ZQ::TAnimationPtr m_animation;
};

// The description over a hovered object: the object's name, its price and what it is.
class CSortToolTip : public CToolTipBase {
public:
    using CToolTipBase::CToolTipBase;
    ~CSortToolTip() override;

    // Opens towards the middle of the screen from the point: the corner variant is chosen by the
    // quarter of the screen the point lies in.
    void MoveTo(const ZQ::TPoint<float>& point);
    void ShowObject(CSortClickObject& object);
    void SetShown(bool shown);
    // Stretches the frame part "_ramka" horizontally to width.
    void FitFrame(float width);

    bool m_shown = false;
};

// The short message that pops up where a found item was collected: it shows, then hides by
// itself, on the tracks "_show"/"_hide", or "_show_d"/"_hide_d" in the upper half of the screen.
class CAnimMessage : public CToolTipBase {
public:
    CAnimMessage(const std::string& animationName, ZQ::THolder<ZQ::IScene> scene);
    // A message never leaves its animation behind: one that was never shown goes at once, one
    // still showing plays its hide track and the scene drops it when that ends.
    ~CAnimMessage() override;

    void SetText(const std::wstring& text);
    void PlaceAt(float x, float y);
    void Show();
    void Update(float frameMs);

    bool m_hidden = true;
    std::string m_suffix;

private:
    bool m_everShown = false;
};

ZQ::THolder<CSortToolTip> CreateSortToolTip(const std::string& animationName, ZQ::THolder<ZQ::IScene> scene);
ZQ::THolder<CAnimMessage> CreateAnimMessage(const std::string& animationName, ZQ::THolder<ZQ::IScene> scene);

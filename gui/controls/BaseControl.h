#pragma once

#include <string>

#include "framework/base/Event.h"
#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "gui/controls/BaseState.h"
#include "gui/screen/Screen.h"

namespace ZQ::HGENS {

class CBaseControl;

using TControlPtr = THolder<CBaseControl>;
using TControlState = CBaseState<CBaseControl>;

// (control)
using TControlDelegate = IDelegate1<void, TControlPtr>;
using TControlEvent = TEvent<TControlDelegate>;
// (control, mouse point, button mask: bit 0 left, bit 1 right, bit 2 middle)
using TControlMouseDelegate = IDelegate3<void, TControlPtr, const TPoint<int>&, int>;
using TControlMouseEvent = TEvent<TControlMouseDelegate>;
// (control, screen)
using TControlAttachedDelegate = IDelegate2<void, TControlPtr, TScreenPtr>;
using TControlAttachedEvent = TEvent<TControlAttachedDelegate>;

enum EMouseButtons {
    MOUSE_BUTTON_LEFT = 1,
    MOUSE_BUTTON_RIGHT = 2,
    MOUSE_BUTTON_MIDDLE = 4,
};

// Base of every control: a name, a hit rectangle in logical screen coordinates (both edges
// inside), visible and enabled flags, nine events and a current state that turns the mouse into
// enter, leave, press, release and click notifications.
class CBaseControl : public CRefCount {
public:
    CBaseControl() = default;
    ~CBaseControl() override;
    CBaseControl(const CBaseControl&) = delete;
    CBaseControl& operator=(const CBaseControl&) = delete;

    virtual bool UpdateState(const float& dt);
    virtual void OnDestroy(TControlPtr self);
    virtual void Create(const std::string& name, TScreenPtr screen);
    virtual void Destroy();
    virtual bool Update(const float& dt);
    virtual void Attach(TControlPtr self, TScreenPtr screen);
    virtual void OnMouseEnter(TControlPtr self);
    virtual void OnMouseLeave(TControlPtr self);
    virtual void OnMouseDown(TControlPtr self, const TPoint<int>& mouse, int buttons);
    virtual void OnMouseUp(TControlPtr self, const TPoint<int>& mouse, int buttons);
    virtual void OnClick(TControlPtr self, const TPoint<int>& mouse, int buttons);
    virtual void OnVisibleChanged(TControlPtr self);
    virtual void OnEnabledChanged(TControlPtr self);
    virtual void UpdateRect() {}

    // The new state is entered first; false when it refused, or when a handler it ran switched
    // the control to a state of its own (which then stands).
    bool SetState(THolder<TControlState> state);
    void SetVisible(bool visible);
    void SetEnabled(bool enabled);
    // mouse := the mouse position; true when it lies in the rectangle. An empty rectangle (an
    // unbound control) is never hit.
    bool IsMouseInside(TPoint<int>& mouse);
    // Bits of EMouseButtons held now.
    int GetMouseButtons();

    const std::string& GetName() const { return m_name; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    bool IsHover() const { return m_hover; }
    bool IsVisible() const { return m_visible; }
    bool IsEnabled() const { return m_enabled; }
    TControlState* GetState() const { return m_state.Get(); }
    // The state's kind, 0 without a state.
    int GetStateKind() const;

    TControlAttachedEvent AttachedEvent;
    TControlEvent DestroyedEvent;
    TControlEvent MouseEnterEvent;
    TControlEvent MouseLeaveEvent;
    TControlMouseEvent MouseDownEvent;
    TControlMouseEvent MouseUpEvent;
    TControlMouseEvent ClickEvent;
    TControlEvent VisibleChangedEvent;
    TControlEvent EnabledChangedEvent;

protected:
    // A holder of this control; empty while nobody holds it (one would delete it on release).
    TControlPtr Self();

    bool m_hover = false;
    std::string m_name;
    CRect m_rect;
    int m_tag = 0;
    TStateHolder<CBaseControl> m_state;
    bool m_visible = true;
    bool m_enabled = true;
};

}  // namespace ZQ::HGENS

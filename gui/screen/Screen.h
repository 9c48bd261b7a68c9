/*
 * Declares the contract every screen keeps with the screen manager: controls created by name, key
 * triggers and buttons that issue string commands, a scene with a root animation, and six
 * lifecycle events that carry the screen itself. A screen is set up with Init and then driven each
 * frame by Update, which runs one of the phase functions ShowingState, ActiveState or
 * ClosingState; Show, GoIdle and Hide switch between them. The On* hooks fire the matching events
 * and are reached through Activate, Deactivate, Destroy, Suspend, Resume and Init.
 */
#pragma once

#include <string>

#include "framework/base/Event.h"
#include "framework/base/RefCount.h"
#include "framework/scene/SceneInterfaces.h"

namespace ZQ {

namespace HGENS {
class CScene;
class CBaseControl;
class CButtonControl;
class CCheckBoxControl;
class CEditControl;
class CListBoxControl;
class CRadioGroupControl;
class CSliderControl;
}  // namespace HGENS

// Declared ahead so that the delegate and event types below can carry a screen holder.
class IScreen;

// Bits passed with every command a screen issues (triggers, buttons, IssueCommand). The usual
// value is 50: while active, show again on return, hide before closing.
enum ECommandFlags {
    CMD_WHILE_SHOWING = 1,
    CMD_WHILE_ACTIVE = 2,
    CMD_WHILE_HIDING = 4,
    // Acts only together with CMD_WHILE_SHOWING: the key is remembered and raised again once the
    // screen goes idle, so no command is issued during the show.
    CMD_DEFER_UNTIL_IDLE = 8,
    CMD_SHOW_ON_RETURN = 16,
    // Read only when the command comes in the active phase or after a confirmation; without it the
    // screen ends at once and its hide track is not played.
    CMD_HIDE_BEFORE_CLOSE = 32,
};

using TScreenDelegate = IDelegate1<void, THolder<IScreen>>;
using TScreenEvent = TEvent<TScreenDelegate>;

// A named screen: its root animation in a scene, a show, active and hide life cycle, key
// triggers, controls, and a command word as its result. CScreenAbstract implements it.
class IScreen : public CRefCount {
public:
    virtual THolder<HGENS::CListBoxControl> CreateListBox(const std::string& name, bool withSlider) = 0;
    virtual THolder<HGENS::CEditControl> CreateEdit(const std::string& name, int maxLength) = 0;
    virtual THolder<HGENS::CSliderControl> CreateSlider(const std::string& name, int position, int minimum,
                                                        int maximum, bool horizontal) = 0;
    virtual THolder<HGENS::CRadioGroupControl> CreateRadioGroup(const std::string& name, int selected) = 0;
    virtual THolder<HGENS::CCheckBoxControl> CreateCheckBox(const std::string& name, bool checked) = 0;
    virtual THolder<HGENS::CButtonControl> CreateButton(const std::string& name) = 0;
    virtual THolder<HGENS::CBaseControl> FindControl(const std::string& name) = 0;
    virtual int GetControlCount() = 0;
    virtual THolder<HGENS::CScene> GetScene() = 0;
    virtual void IssueCommand(const std::string& command, int commandFlags) = 0;
    virtual void AddButton(const std::string& controlName, const std::string& command, bool confirm,
                           int commandFlags) = 0;
    virtual void AddTrigger(int keyIndex, const std::string& command, bool confirm, int commandFlags) = 0;
    // With a null scene, CScreenAbstract creates one of its own; param goes to subclasses, for
    // example a confirmation text key or a list of splash times.
    virtual void Init(const std::string& resourceName, THolder<HGENS::CScene> scene, const char* param) = 0;
    virtual void Render() = 0;
    virtual TAnimationPtr GetAnimation() = 0;
    virtual const std::string& GetCommand() = 0;
    virtual const std::string& GetName() = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual TScreenEvent& GetActivatedEvent() = 0;
    virtual TScreenEvent& GetDeactivatedEvent() = 0;
    virtual TScreenEvent& GetCreatedEvent() = 0;
    virtual TScreenEvent& GetDestroyedEvent() = 0;
    virtual TScreenEvent& GetSuspendedEvent() = 0;
    virtual TScreenEvent& GetResumedEvent() = 0;
    // False: the screen has finished.
    virtual bool Update(const float& dt) = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void Destroy() = 0;
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    virtual bool IsOverlay() = 0;
    virtual void SetOverlay(bool overlay) = 0;
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;
    virtual void OnCreate() = 0;
    virtual void OnDestroy() = 0;
    virtual void OnSuspend() = 0;
    virtual void OnResume() = 0;
    virtual void RemoveTrigger(int keyIndex) = 0;
    virtual void Show() = 0;
    // The three state functions return false when the screen has finished, and Update passes that
    // on.
    virtual bool ShowingState(float dt) = 0;
    virtual void GoIdle() = 0;
    virtual bool ActiveState(float dt) = 0;
    virtual void Hide() = 0;
    virtual bool ClosingState(float dt) = 0;
    virtual void OnCommand(const std::string& command) = 0;
};

using TScreenPtr = THolder<IScreen>;

}  // namespace ZQ

#pragma once

#include <string>

#include "framework/base/Geometry.h"
#include "framework/model/SceneInterfaces.h"
#include "gui/controls/BaseControl.h"
#include "gui/screen/Screen.h"
#include "platform/Log.h"

// The flags of most screens' button commands: taken while the screen is active, shown again when
// a screen opened over it closes, hidden before it closes.
constexpr int kCommandFlags = ZQ::CMD_WHILE_ACTIVE | ZQ::CMD_SHOW_ON_RETURN | ZQ::CMD_HIDE_BEFORE_CLOSE;
// The yes-or-no question the menus open over themselves.
constexpr const char* kConfirmScreen = "ConfirmScreen";
// The last stage of the game, whose plans have no stage after it.
constexpr int kLastStage = 10;

// Truncated toward zero, within the range of int.
int Whole(float value);
// The middle of the logical screen.
ZQ::TPoint<float> ScreenCentre();
// The first animation put in place of the drawable; empty when it has none or is no container.
ZQ::TAnimationPtr FirstSubstituted(const ZQ::TDrawablePtr& drawable);

// The most a formatted screen text holds, in units.
constexpr size_t kMaxScreenTextLength = 1023;

// The format from the text table with the argument in place of its first "%s" or "%ls"; "%%"
// gives "%" and any other conversion stays as it is written. The format is data, so it is never
// handed to printf: a stray "%d" or "%n" in a text cannot read or write past the one argument.
std::wstring FormatScreenText(const std::wstring& format, const std::wstring& argument);

// The screen's control of that name as the kind asked for; empty, with a log line, when the
// screen has none or it is of another kind.
template <class TControl>
ZQ::THolder<TControl> FindControlOf(ZQ::IScreen& screen, const std::string& name) {
    ZQ::THolder<ZQ::HGENS::CBaseControl> control = screen.FindControl(name);
    ZQ::THolder<TControl> found(dynamic_cast<TControl*>(control.Get()));
    if (!found)
        ZQ::Platform::Log("Screen \"%s\" has no control \"%s\"", screen.GetName().c_str(), name.c_str());
    return found;
}

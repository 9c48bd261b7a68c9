#pragma once

#include "gui/screen/MenuScreenAbstract.h"
#include "rounds/base/Action.h"

// A page of the help: its buttons ask for the next or the previous page or close the help; the
// flow rules choose the page.
class CHelpScreen : public ZQ::HGENS::CMenuScreenAbstract, public CActionWorker {
public:
    CHelpScreen() : CActionWorker(this) {}
    void OnCreate() override;
};

// The credits, with one button to leave them.
class CCreditsScreen : public ZQ::HGENS::CMenuScreenAbstract, public CActionWorker {
public:
    CCreditsScreen() : CActionWorker(this) {}
    void OnCreate() override;
};

ZQ::THolder<ZQ::IScreen> CreateHelpScreen();
ZQ::THolder<ZQ::IScreen> CreateCreditsScreen();

#pragma once

#include <string>

#include "game/Application.h"
#include "game/FlowRuleData.h"
#include "gui/screen/Screen.h"

// Which screen follows which: every flow event is matched against every rule of FlowRules in
// file order; a matching rule changes the current player's variables at once, and the last one
// that names a target screen waits until the issuing screen has finished.

// Dispatches nested deeper than this are dropped with a log line.
constexpr int kMaxFlowNesting = 16;

// An empty event name means the screen's command.
void DispatchFlowEvent(const std::string& eventName, CApplication& application,
                       ZQ::THolder<ZQ::IScreen> screen);
void ApplyFlowRule(CApplication& application, ZQ::THolder<ZQ::IScreen> screen, const CFlowRuleData& rule);

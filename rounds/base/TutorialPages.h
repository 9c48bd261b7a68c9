#pragma once

#include <deque>
#include <string>
#include <vector>

#include "framework/base/Geometry.h"

// One page of a tutorial, copied into and out of the page queue. The tutorial screen shows its
// texts "tutorial_" + pageName + "_title", "_text" and "_extra" and an arrow animation at each
// point.
class CTutorialPage {
public:
    CTutorialPage() = default;
    // The point is kept only with an arrow: a page without arrow has no point.
    CTutorialPage(const std::string& pageName, const std::string& arrowName, const ZQ::TPoint<float>& point);

    std::string pageName;
    std::string arrowName;  // "Tutorial.arrow" or empty
    std::vector<ZQ::TPoint<float>> arrowPoints;
};

// The pages waiting to be shown, front first; owned by no screen. The tutorial screen takes them
// from the front and drops what is left when it closes.
extern std::deque<CTutorialPage> TutorialPageQueue;

// A page with the arrow "Tutorial.arrow" (when withArrow) at the back of the queue, or at the front.
// A page of that name already waiting is not queued again (owners queue their unseen pages every
// frame), and pages another player left waiting are dropped first. True when the page was added.
bool QueueTutorialPage(const std::string& pageName, bool withArrow, const ZQ::TPoint<int>& point,
                       bool atFront);
// The same, always at the back.
bool QueueArrowTutorialPage(const std::string& pageName, bool withArrow, const ZQ::TPoint<int>& point);
// A page without arrow at the back; the point is not kept.
bool QueueTextTutorialPage(const std::string& pageName, const ZQ::TPoint<int>& point);
bool IsTutorialPageQueued(const std::string& pageName);
// Empties the queue when its pages were queued for another player than the current one.
void DropTutorialPagesOfOtherPlayers();
// Every page dropped and the storage freed.
void ClearTutorialPageQueue();

/*
 * Each Show queues its helper's page at the back of the tutorial page queue; only the decoration
 * helper with an arrow passes a real point, since the other pages keep none.
 */
#include "rounds/base/TutorialHelpers.h"

#include "rounds/base/TutorialPages.h"

namespace {

// The casts truncate toward zero: (12.7, -3.9) becomes (12, -3).
ZQ::TPoint<int> Pixel(const ZQ::TPoint<float>& point) {
    return ZQ::TPoint<int>(static_cast<int>(point.x), static_cast<int>(point.y));
}

}  // namespace

void CDecorWithoutArrowTutorialHelper::Show(int) {
    QueueArrowTutorialPage(m_pageName, false, ZQ::TPoint<int>(0, 0));
}

void CDecorWithArrowTutorialHelper::Show(int) {
    QueueArrowTutorialPage(m_pageName, true, Pixel(m_point));
}

void CTextMiniGameTutorialHelper::Show() {
    QueueTextTutorialPage(m_pageName, ZQ::TPoint<int>(0, 0));
}

void CNewsPaperQueueTutorialHelper::Show() {
    QueueTextTutorialPage(m_pageName, ZQ::TPoint<int>(0, 0));
}

void CFirstDecorBluePrintTutorialHelper::Show() {
    QueueTextTutorialPage(m_pageName, ZQ::TPoint<int>(0, 0));
}

void CFirstSortFloorPlanTutorialHelper::Show() {
    QueueTextTutorialPage(m_pageName, ZQ::TPoint<int>(0, 0));
}

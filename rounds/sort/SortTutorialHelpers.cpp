/*
 * Queues a tutorial page through QueueArrowTutorialPage, with an arrow position or none, and opens
 * the field's tutorial screen when asked and an owner is set.
 */
#include "rounds/sort/SortTutorialHelpers.h"

#include "rounds/base/TutorialPages.h"
#include "rounds/sort/SortGameField.h"

void CSortTutorialHelper::QueueAndOpen(bool withArrow, const ZQ::TPoint<float>& point, bool openNow) {
    // The float point is truncated toward zero to pixels; a page without an arrow always gets (0,
    // 0).
    const ZQ::TPoint<int> pixel = withArrow
                                      ? ZQ::TPoint<int>(static_cast<int>(point.x), static_cast<int>(point.y))
                                      : ZQ::TPoint<int>(0, 0);
    QueueArrowTutorialPage(m_pageName, withArrow, pixel);
    if (openNow && m_owner) m_owner->OpenTutorialScreen();
}

void CSortWithoutArrowTutorialHelper::Show(bool openNow) {
    QueueAndOpen(false, ZQ::TPoint<float>(0.0f, 0.0f), openNow);
}

void CSortWithArrowTutorialHelper::Show(bool openNow) {
    QueueAndOpen(true, m_point, openNow);
}

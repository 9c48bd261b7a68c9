#pragma once

#include <string>

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"

class CSortGameField;

// Queues one tutorial page of the hidden-object round and, when asked, opens the tutorial screen
// over the round at once. Lives for one call; the field is not held.
class CSortTutorialHelper : public ZQ::CRefCount {
public:
    CSortTutorialHelper(CSortGameField* owner, const std::string& pageName)
        : m_owner(owner), m_pageName(pageName) {}

    virtual void Show(bool openNow) = 0;

    CSortGameField* m_owner;
    std::string m_pageName;

protected:
    void QueueAndOpen(bool withArrow, const ZQ::TPoint<float>& point, bool openNow);
};

// "sort_welcome_1", "_2", "_4", "_5", "_6", "sort_helper", "sort_time", "sort_exit".
class CSortWithoutArrowTutorialHelper : public CSortTutorialHelper {
public:
    using CSortTutorialHelper::CSortTutorialHelper;
    void Show(bool openNow) override;
};

// "sort_welcome_3", "sort_complex": the page's arrow points at m_point.
class CSortWithArrowTutorialHelper : public CSortTutorialHelper {
public:
    CSortWithArrowTutorialHelper(CSortGameField* owner, const std::string& pageName,
                                 const ZQ::TPoint<float>& point)
        : CSortTutorialHelper(owner, pageName), m_point(point) {}
    void Show(bool openNow) override;

    ZQ::TPoint<float> m_point;
};

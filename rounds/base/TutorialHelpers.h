#pragma once

#include <string>

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"

// Tutorial helpers of the rounds and story screens: each decides which page to queue and where
// its arrow points, then its owner opens the tutorial screen. Owners are not held (they release
// their helpers first); a helper lives for one Show. The hidden-object helpers are in
// rounds/sort/SortTutorialHelpers.h.

class CDecorGameField;
class CMiniGameField;
class CComicsScreen;
class CDecorBluePrintScreen;
class CSortBluePrintScreen;

// Keeps the owner and the page name of a helper family.
template <class TOwner>
class TTutorialHelperBase : public ZQ::CRefCount {
public:
    TTutorialHelperBase(TOwner* owner, const std::string& pageName) : m_owner(owner), m_pageName(pageName) {}

    TOwner* m_owner;
    std::string m_pageName;
};

class CDecorTutorialHelper : public TTutorialHelperBase<CDecorGameField> {
public:
    using TTutorialHelperBase::TTutorialHelperBase;
    // The decoration owners open the tutorial screen themselves.
    virtual void Show(int unused) = 0;
};

class CMiniGameTutorialHelper : public TTutorialHelperBase<CMiniGameField> {
public:
    using TTutorialHelperBase::TTutorialHelperBase;
    virtual void Show() = 0;
};

class CComicsTutorialHelper : public TTutorialHelperBase<CComicsScreen> {
public:
    using TTutorialHelperBase::TTutorialHelperBase;
    virtual void Show() = 0;
};

class CDecorBluePrintTutorialHelper : public TTutorialHelperBase<CDecorBluePrintScreen> {
public:
    using TTutorialHelperBase::TTutorialHelperBase;
    virtual void Show() = 0;
};

class CSortFloorPlanTutorialHelper : public TTutorialHelperBase<CSortBluePrintScreen> {
public:
    using TTutorialHelperBase::TTutorialHelperBase;
    virtual void Show() = 0;
};

// "decor_welcome_1", "_3", "_4", "_5", "_6".
class CDecorWithoutArrowTutorialHelper : public CDecorTutorialHelper {
public:
    using CDecorTutorialHelper::CDecorTutorialHelper;
    void Show(int unused) override;
};

// "decor_welcome_2", "decor_welcome_21": the arrow points at m_point.
class CDecorWithArrowTutorialHelper : public CDecorTutorialHelper {
public:
    CDecorWithArrowTutorialHelper(CDecorGameField* owner, const std::string& pageName,
                                  const ZQ::TPoint<float>& point)
        : CDecorTutorialHelper(owner, pageName), m_point(point) {}
    void Show(int unused) override;

    ZQ::TPoint<float> m_point;
};

// "mini_welcome_1", always.
class CTextMiniGameTutorialHelper : public CMiniGameTutorialHelper {
public:
    explicit CTextMiniGameTutorialHelper(CMiniGameField* owner)
        : CMiniGameTutorialHelper(owner, "mini_welcome_1") {}
    void Show() override;
};

// "kitchen", "sort_newspaper_2".
class CNewsPaperQueueTutorialHelper : public CComicsTutorialHelper {
public:
    using CComicsTutorialHelper::CComicsTutorialHelper;
    void Show() override;
};

// "decor_plan", "decor_end_2", "decor_end_22".
class CFirstDecorBluePrintTutorialHelper : public CDecorBluePrintTutorialHelper {
public:
    using CDecorBluePrintTutorialHelper::CDecorBluePrintTutorialHelper;
    void Show() override;
};

// "sort_plan", "sell_intro".
class CFirstSortFloorPlanTutorialHelper : public CSortFloorPlanTutorialHelper {
public:
    using CSortFloorPlanTutorialHelper::CSortFloorPlanTutorialHelper;
    void Show() override;
};

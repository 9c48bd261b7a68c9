#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/Delegate.h"
#include "framework/base/Event.h"
#include "framework/base/RefCount.h"
#include "gui/controls/BaseState.h"
#include "gui/controls/CustomButton.h"
#include "rounds/decor/DecorItem.h"
#include "rounds/decor/DecorLayers.h"

class CDecorGameField;
class CDecorSelecter;

using TDecorSelecterState = ZQ::CBaseState<CDecorSelecter>;

// One catalogue strip of the Decor screen: a row of entry buttons, each showing an item and its
// price, and two arrows that page the row one entry at a time. Opening slides the page's entries
// up and fades the strip in, closing slides them down and hides it, paging slides the row. The
// entries of an open strip take the cursor while they slide too: a press on an entry chooses it
// whether the strip is moving or not.
class CDecorSelecter : public ZQ::CRefCount {
public:
    static constexpr int32_t kPageSize = 7;
    static constexpr int32_t kGap = 5;
    static constexpr float kSlidePixelsPerMs = 0.7f;
    static constexpr int32_t kOpenOffset = 80;
    static constexpr int32_t kOpenStagger = 50;
    static constexpr float kFadeStep = 0.4f;
    static constexpr float kFadeIntervalMs = 0.5f;
    static constexpr int32_t kItemAbove = 4;
    // The strip lies over the room's things and under the thing in the hand, which is carried
    // over the strip to buy another (CDecorLayers).
    static constexpr int32_t kButtonLayer = CDecorLayers::kCatalogueSlot;
    static constexpr int32_t kItemLayer = CDecorLayers::kCatalogueItem;
    static constexpr int32_t kArrowLayer = CDecorLayers::kCatalogueArrow;
    static constexpr float kItemSize = 50.0f;

    enum EState { STATE_IDLE = 1, STATE_OPEN = 2, STATE_CLOSE = 3, STATE_MOVE_PREV = 4, STATE_MOVE_NEXT = 5 };

    CDecorSelecter(const std::string& buttonAnimation, const std::string& arrowAnimation,
                   ZQ::TAnimationPtr panel);
    ~CDecorSelecter() override;

    void AddEntry(TDecorItemHolder item);
    void Open();
    bool SetState(ZQ::THolder<TDecorSelecterState> state);
    void UpdateAffordability(CDecorGameField* field);
    // The screen's per-frame step: affordability, arrows, state, items.
    void Update(CDecorGameField* field, float frameMs);

    void Layout();
    void PlaceEntryItem(int x, int y, const TDecorItemHolder& item);
    void SetEntryY(int32_t index, int y);
    void SetEnabledRange(int32_t from, int32_t to, bool enabled);
    void ShowPage();
    void SetShown(bool shown);
    void SetOpacity(float opacity);
    // Whole pixels of a slide for a frame; the fraction is carried to the next frame, so that
    // frames shorter than 1.43 ms still move the strip.
    int32_t SlideStep(float frameMs);
    // The open strip's entries follow the cursor: hover, press and click.
    void UpdateEntryButtons(float frameMs);
    // The point lies on a button of the open strip (an entry or an arrow that takes clicks).
    bool HasCursor(const ZQ::TPoint<int>& point) const;
    int32_t EntryCount() const { return static_cast<int32_t>(m_entryItems.size()); }
    int32_t Pitch() const { return m_slotWidth + kGap; }
    int32_t StateKind() const { return m_state.Get() ? m_state.Get()->GetKind() : 0; }

    ZQ::TEvent<ZQ::IDelegate1<void, TDecorItemHolder>> ItemChosenEvent;
    ZQ::TStateHolder<CDecorSelecter> m_state;
    int32_t m_firstVisible = 0;
    std::string m_buttonAnimation;
    std::string m_arrowAnimation;
    ZQ::THolder<CCustomButton> m_nextArrow;
    ZQ::THolder<CCustomButton> m_prevArrow;
    std::vector<ZQ::THolder<CCustomButton>> m_entryButtons;
    TDecorItemList m_entryItems;
    bool m_open = false;
    int32_t m_rowX = 0;
    int32_t m_rowY = 0;
    int32_t m_prevX = 0;
    int32_t m_prevY = 0;
    int32_t m_nextX = 0;
    int32_t m_nextY = 0;
    int32_t m_slotWidth = 0;
    int32_t m_slotHeight = 0;
    float m_opacity = 0.0f;
    float m_slideCarry = 0.0f;
    // The entry a press chose while the strip moved: its click that follows is not a second choice.
    ZQ::HGENS::CBaseControl* m_boughtOnPress = nullptr;

    void OnEntryClick(ZQ::HGENS::TControlPtr control, const ZQ::TPoint<int>& point, int buttons);
    void OnNextClick(ZQ::HGENS::TControlPtr control, const ZQ::TPoint<int>& point, int buttons);
    void OnPrevClick(ZQ::HGENS::TControlPtr control, const ZQ::TPoint<int>& point, int buttons);
    void OnButtonMouseDown(ZQ::HGENS::TControlPtr control, const ZQ::TPoint<int>& point, int buttons);
    void OnButtonMouseEnter(ZQ::HGENS::TControlPtr control);

private:
    ZQ::THolder<CCustomButton> MakeArrow(const ZQ::THolder<ZQ::IScene>& scene, int x, int y, bool mirrored);
    int ButtonY(int32_t index) const;
};

ZQ::THolder<CDecorSelecter> CreateDecorSelecter(const std::string& buttonAnimation,
                                                const std::string& arrowAnimation, ZQ::TAnimationPtr panel);

class CDecorSelecterIdleState : public TDecorSelecterState {
public:
    CDecorSelecterIdleState() : TDecorSelecterState(CDecorSelecter::STATE_IDLE) {}
    bool Update(const float& frameMs) override;
};

class CDecorSelecterOpenState : public TDecorSelecterState {
public:
    CDecorSelecterOpenState() : TDecorSelecterState(CDecorSelecter::STATE_OPEN) {}
    bool Enter(CDecorSelecter* owner) override;
    bool Update(const float& frameMs) override;

    float m_fadeTimer = 0.0f;
    bool m_fadedIn = false;
    bool m_slidIn = false;
    int32_t m_lastIndex = 0;
};

class CDecorSelecterCloseState : public TDecorSelecterState {
public:
    CDecorSelecterCloseState() : TDecorSelecterState(CDecorSelecter::STATE_CLOSE) {}
    bool Enter(CDecorSelecter* owner) override;
    bool Update(const float& frameMs) override;

    bool m_slidOut = false;
    int32_t m_lastIndex = 0;
};

// Moves the row one pitch: to the left (direction -1, the next entries come in) or to the right.
// A move replaced before it is done still ends exactly one pitch further.
class CDecorSelecterMoveState : public TDecorSelecterState {
public:
    CDecorSelecterMoveState(int kind, int direction) : TDecorSelecterState(kind), m_direction(direction) {}
    ~CDecorSelecterMoveState() override;
    bool Enter(CDecorSelecter* owner) override;
    bool Update(const float& frameMs) override;

    int32_t m_remaining = 0;
    int m_direction;
};

class CDecorSelecterMovePrevState : public CDecorSelecterMoveState {
public:
    CDecorSelecterMovePrevState() : CDecorSelecterMoveState(CDecorSelecter::STATE_MOVE_PREV, -1) {}
};

class CDecorSelecterMoveNextState : public CDecorSelecterMoveState {
public:
    CDecorSelecterMoveNextState() : CDecorSelecterMoveState(CDecorSelecter::STATE_MOVE_NEXT, 1) {}
};

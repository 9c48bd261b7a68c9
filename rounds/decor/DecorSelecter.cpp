/*
 * Runs the Decor screen's catalogue strip: a row of priced entry buttons, each carrying a shrunken
 * decor item, paged by next and prev arrows. Positions come from named points in a panel
 * animation, read at construction. A state object owned by the strip animates it. The open state
 * slides the visible page up into the row while fading it in, and the close state slides it down
 * and hides it. The move states shift m_rowX by one pitch, and the idle state keeps the arrows'
 * enabled flags in step with the page. Clicks, and presses while the strip moves, fire
 * ItemChosenEvent.
 */
#include "rounds/decor/DecorSelecter.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "framework/sound/GameSound.h"
#include "rounds/base/BaseGameField.h"
#include "rounds/decor/DecorGameField.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;
using ZQ::HGENS::TControlPtr;

namespace {

// The position of the animation hosted by the panel's drawable, and that animation.
TAnimationPtr PanelPoint(const TAnimationPtr& panel, const char* name, int32_t& x, int32_t& y) {
    // A missing panel or point leaves the position at (0, 0) and returns an empty animation.
    x = y = 0;
    if (!panel) return TAnimationPtr();
    ZQ::TSubstitutedContainerPtr host = ZQ::TSubstitutedContainerPtr::From(panel->FindDrawable(name).Get());
    TAnimationPtr point = host ? host->GetSubstituted(0) : TAnimationPtr();
    if (point) {
        x = static_cast<int32_t>(point->GetPosition()->x);
        y = static_cast<int32_t>(point->GetPosition()->y);
    }
    return point;
}

void PlayOnce(const char* cue) {
    PlaySoundCue(cue, 1);
}

TAnimationPtr AnimationOf(const THolder<CCustomButton>& button) {
    return button ? button->GetAnimation() : TAnimationPtr();
}

}  // namespace

// Without a list point, the slot size keeps its default. The strip starts in the idle state.
CDecorSelecter::CDecorSelecter(const std::string& buttonAnimation, const std::string& arrowAnimation,
                               TAnimationPtr panel)
    : m_buttonAnimation(buttonAnimation), m_arrowAnimation(arrowAnimation) {
    PanelPoint(panel, "_pt_next", m_nextX, m_nextY);
    PanelPoint(panel, "_pt_prev", m_prevX, m_prevY);
    if (TAnimationPtr list = PanelPoint(panel, "_pt_list", m_rowX, m_rowY)) {
        ZQ::CRect box;
        list->GetBoundingRect(box);
        m_slotWidth = box.right - box.left;
        m_slotHeight = box.bottom - box.top;
    }
    SetState(THolder<TDecorSelecterState>(new CDecorSelecterIdleState));
}

CDecorSelecter::~CDecorSelecter() {
    // The state goes first, while the strip it refers to still stands.
    m_state.Reset();
    for (const THolder<CCustomButton>& button : m_entryButtons)
        if (TAnimationPtr animation = AnimationOf(button)) animation->Destroy();
    for (const THolder<CCustomButton>* arrow : {&m_nextArrow, &m_prevArrow})
        if (TAnimationPtr animation = AnimationOf(*arrow)) animation->Destroy();
}

bool CDecorSelecter::SetState(THolder<TDecorSelecterState> state) {
    return m_state.Switch(std::move(state), this);
}

// Carries the fraction over between frames so slow movement still adds up. For example, a carry of
// 0.7 plus 0.6 px gives 1.3, so 1 is returned and 0.3 is kept.
int32_t CDecorSelecter::SlideStep(float frameMs) {
    m_slideCarry += frameMs * kSlidePixelsPerMs;
    const float whole = std::floor(m_slideCarry);
    m_slideCarry -= whole;
    return static_cast<int32_t>(whole);
}

// The mirrored arrow is the prev arrow. Both arrows start hidden and disabled; SetShown and the
// idle state turn them on later.
THolder<CCustomButton> CDecorSelecter::MakeArrow(const THolder<ZQ::IScene>& scene, int x, int y,
                                                 bool mirrored) {
    THolder<CCustomButton> arrow;
    TAnimationPtr animation = scene ? scene->CreateAnimation(m_arrowAnimation) : TAnimationPtr();
    if (!animation) return arrow;
    animation->SetLayer(kArrowLayer);
    animation->SetEnabled(false);
    animation->SetXY(static_cast<float>(x), static_cast<float>(y));
    if (mirrored) animation->SetScaleXY(-1.0f, 1.0f);
    animation->Update(0.0f);
    CCustomButton::Create(arrow, animation, true);
    if (!arrow) return arrow;
    arrow->ClickEvent.Subscribe(this, mirrored ? &CDecorSelecter::OnPrevClick : &CDecorSelecter::OnNextClick);
    arrow->MouseDownEvent.Subscribe(this, &CDecorSelecter::OnButtonMouseDown);
    arrow->MouseEnterEvent.Subscribe(this, &CDecorSelecter::OnButtonMouseEnter);
    arrow->SetEnabled(false);
    return arrow;
}

// The scene is taken from the item's animation, or else from the item itself. The button waits at
// a fixed spot until Layout places it. The item and its red sign sit above the button at the same
// offsets their layer constants have over kButtonLayer. The item is stored before the button is
// made, and the button's tag is its place among the buttons. The arrows are made once, for the
// first entry whose button is made.
void CDecorSelecter::AddEntry(TDecorItemHolder item) {
    if (!item) return;
    const TAnimationPtr itemAnimation = item->GetAnimation();
    THolder<ZQ::IScene> scene = itemAnimation ? itemAnimation->GetOwner() : item->m_scene;
    TAnimationPtr buttonAnimation = scene ? scene->CreateAnimation(m_buttonAnimation) : TAnimationPtr();
    if (!buttonAnimation) return;
    buttonAnimation->SetLayer(kButtonLayer);
    buttonAnimation->SetEnabled(false);
    buttonAnimation->SetXY(400.0f, 300.0f);
    buttonAnimation->Update(0.0f);
    item->SetShown(false);
    if (itemAnimation) item->FitInto(kItemSize);
    item->SetDrawLayer(buttonAnimation->GetLayer() + (kItemLayer - kButtonLayer));
    if (item->m_redSign)
        item->m_redSign->SetLayer(buttonAnimation->GetLayer() +
                                  (CDecorLayers::kCatalogueSign - kButtonLayer));
    m_entryItems.push_back(item);
    THolder<CCustomButton> button;
    CCustomButton::Create(button, buttonAnimation, true);
    if (!button) return;
    button->ClickEvent.Subscribe(this, &CDecorSelecter::OnEntryClick);
    button->MouseDownEvent.Subscribe(this, &CDecorSelecter::OnButtonMouseDown);
    button->MouseEnterEvent.Subscribe(this, &CDecorSelecter::OnButtonMouseEnter);
    button->SetTag(static_cast<int>(m_entryButtons.size()));
    button->SetEnabled(false);
    m_entryButtons.push_back(button);
    // A wide stream's default float: up to six digits, no trailing zeros ($150, $12.5).
    std::wostringstream price;
    price << L"$" << item->GetPrice();
    buttonAnimation->SetChildText("_text", price.str());
    if (!m_prevArrow) {
        m_nextArrow = MakeArrow(scene, m_nextX, m_nextY, false);
        m_prevArrow = MakeArrow(scene, m_prevX, m_prevY, true);
    }
}

// If the press already chose this button while the strip was moving, the click that follows is
// swallowed once. A tag outside the entries is ignored.
void CDecorSelecter::OnEntryClick(TControlPtr control, const TPoint<int>&, int) {
    if (!control) return;
    if (control.Get() == m_boughtOnPress) {
        m_boughtOnPress = nullptr;
        return;
    }
    const int index = control->GetTag();
    if (index < 0 || index >= EntryCount()) return;
    FireEvent(ItemChosenEvent, m_entryItems[static_cast<size_t>(index)]);
}

// Every press clears the marker. While the strip is idle, a press only plays the sound and the
// later click does the choosing; arrows are never chosen here.
void CDecorSelecter::OnButtonMouseDown(TControlPtr control, const TPoint<int>& point, int buttons) {
    PlayOnce("02 Button click");
    m_boughtOnPress = nullptr;
    if (!control || StateKind() == STATE_IDLE) return;
    // A moving entry may slide from under the cursor before the button is let go, which would
    // lose the click: while the strip moves, the press itself chooses.
    const bool entry =
        std::any_of(m_entryButtons.begin(), m_entryButtons.end(),
                    [&](const THolder<CCustomButton>& button) { return button.Get() == control.Get(); });
    if (!entry) return;
    OnEntryClick(control, point, buttons);
    m_boughtOnPress = control.Get();
}

void CDecorSelecter::OnButtonMouseEnter(TControlPtr) {
    PlayOnce("23 Mouse over");
}

// The item is set to (0, 0) and updated so its box is measured from the origin, then moved so the
// box's centre lands on the point. For example, a box from (-20,-80) to (60,0) has its centre at
// (20,-40), so point (300,500) puts the item at (280,540).
void CDecorSelecter::PlaceEntryItem(int x, int y, const TDecorItemHolder& item) {
    if (!item) return;
    item->SetPosition(0, 0);
    const float zero = 0.0f;
    item->Update(&zero);
    const TAnimationPtr animation = item->GetAnimation();
    if (!animation) {
        item->SetPosition(x, y);
        return;
    }
    // The picture's box centred on the point: the pictures' hot spots are where the grid stands
    // them (a base's corner), not their middle.
    ZQ::CRect box;
    animation->GetBoundingRect(box);
    item->SetPosition(x - (box.left + box.right) / 2, y - (box.top + box.bottom) / 2);
}

// A short row is centred between the arrows; a full row starts at m_rowX, which the move states
// shift. For example, with arrows at 100 and 500, 3 entries and a pitch of 120, x starts at 300 -
// 120 = 180, giving 180, 300 and 420. Every entry is placed, including those off the page.
void CDecorSelecter::Layout() {
    const int32_t count = EntryCount();
    if (count == 0) return;
    int x = m_rowX;
    if (count < kPageSize) x = (m_nextX + m_prevX) / 2 - ((count - 1) * Pitch()) / 2;
    const int y = m_rowY;
    for (int32_t i = 0; i < count; ++i) {
        if (i < static_cast<int32_t>(m_entryButtons.size())) {
            if (TAnimationPtr animation = AnimationOf(m_entryButtons[static_cast<size_t>(i)]))
                animation->SetXY(static_cast<float>(x), static_cast<float>(y));
        }
        PlaceEntryItem(x, y - kItemAbove, m_entryItems[static_cast<size_t>(i)]);
        x = static_cast<int>(static_cast<float>(Pitch()) + static_cast<float>(x));
    }
}

// The index must be a valid button index.
int CDecorSelecter::ButtonY(int32_t index) const {
    const TAnimationPtr animation = AnimationOf(m_entryButtons[static_cast<size_t>(index)]);
    return animation ? static_cast<int>(animation->GetPosition()->y) : m_rowY;
}

// Keeps the button's x and moves its item along with it.
void CDecorSelecter::SetEntryY(int32_t index, int y) {
    if (index < 0 || index >= static_cast<int32_t>(m_entryButtons.size())) return;
    const TAnimationPtr animation = AnimationOf(m_entryButtons[static_cast<size_t>(index)]);
    if (!animation) return;
    const float x = animation->GetPosition()->x;
    animation->SetXY(x, static_cast<float>(y));
    PlaceEntryItem(static_cast<int>(x), y - kItemAbove, m_entryItems[static_cast<size_t>(index)]);
}

// Both ends are inclusive and are clamped to the buttons that exist.
void CDecorSelecter::SetEnabledRange(int32_t from, int32_t to, bool enabled) {
    const int32_t last = std::min(to, static_cast<int32_t>(m_entryButtons.size()) - 1);
    for (int32_t i = std::max(from, 0); i <= last; ++i)
        m_entryButtons[static_cast<size_t>(i)]->SetEnabled(enabled);
}

// The order matters because the ranges overlap. With first entry f and page size P, it disables
// 0..f, enables f..f+P, then disables f+P to the end, leaving exactly f..f+P-1 enabled.
void CDecorSelecter::ShowPage() {
    SetEnabledRange(0, m_firstVisible, false);
    SetEnabledRange(m_firstVisible, m_firstVisible + kPageSize, true);
    SetEnabledRange(m_firstVisible + kPageSize, EntryCount() - 1, false);
}

// The arrows are shown only while there are more entries than fit on one page.
void CDecorSelecter::SetShown(bool shown) {
    for (const THolder<CCustomButton>& button : m_entryButtons) {
        if (TAnimationPtr animation = AnimationOf(button)) animation->SetEnabled(shown);
        button->SetEnabled(!shown);
        button->SetEnabled(shown);
    }
    for (const TDecorItemHolder& item : m_entryItems)
        if (TAnimationPtr animation = item->GetAnimation()) animation->SetEnabled(shown);
    for (const THolder<CCustomButton>* arrow : {&m_nextArrow, &m_prevArrow})
        if (TAnimationPtr animation = AnimationOf(*arrow))
            animation->SetEnabled(shown && EntryCount() > kPageSize);
}

// Faded items are skipped, so they keep their faded look while the strip fades.
void CDecorSelecter::SetOpacity(float opacity) {
    for (const THolder<CCustomButton>& button : m_entryButtons)
        if (TAnimationPtr animation = AnimationOf(button)) animation->SetOpacity(opacity);
    for (const TDecorItemHolder& item : m_entryItems) {
        if (item->m_look == DECOR_LOOK_FADED) continue;
        if (TAnimationPtr animation = item->GetAnimation()) animation->SetOpacity(opacity);
    }
    for (const THolder<CCustomButton>* arrow : {&m_nextArrow, &m_prevArrow})
        if (TAnimationPtr animation = AnimationOf(*arrow)) animation->SetOpacity(opacity);
}

void CDecorSelecter::Open() {
    SetState(THolder<TDecorSelecterState>(new CDecorSelecterOpenState));
    m_open = true;
}

// Runs on every Update, so each entry turns faded or normal as the field's CanAfford answer
// changes.
void CDecorSelecter::UpdateAffordability(CDecorGameField* field) {
    if (!field) return;
    for (const TDecorItemHolder& item : m_entryItems) {
        if (field->CanAfford(item))
            item->ShowNormal();
        else
            item->ShowFaded();
    }
}

// The local holder keeps the strip alive for the whole call, even if a handler or a state drops
// its other holders. Entry buttons take input only while the strip is open, but the arrows are
// updated every time.
void CDecorSelecter::Update(CDecorGameField* field, float frameMs) {
    THolder<CDecorSelecter> keep(this);
    UpdateAffordability(field);
    if (THolder<CCustomButton> next = m_nextArrow) next->Update(frameMs);
    if (THolder<CCustomButton> prev = m_prevArrow) prev->Update(frameMs);
    m_state.Update(frameMs);
    if (m_open) UpdateEntryButtons(frameMs);
    UpdateDecorItems(m_entryItems.begin(), m_entryItems.end(), &frameMs);
}

void CDecorSelecter::UpdateEntryButtons(float frameMs) {
    // A click handler may change the strip: the loop keeps the buttons it started with.
    const std::vector<THolder<CCustomButton>> buttons = m_entryButtons;
    for (const THolder<CCustomButton>& button : buttons)
        button->Update(frameMs);
}

// The state is set before the index moves, so its Enter still sees the old first entry. On the
// last page nothing happens.
void CDecorSelecter::OnNextClick(TControlPtr, const TPoint<int>&, int) {
    if (m_firstVisible >= EntryCount() - kPageSize) return;
    SetState(THolder<TDecorSelecterState>(new CDecorSelecterMovePrevState));
    ++m_firstVisible;
}

// Uses the same order as OnNextClick. On the first page nothing happens.
void CDecorSelecter::OnPrevClick(TControlPtr, const TPoint<int>&, int) {
    if (m_firstVisible <= 0) return;
    SetState(THolder<TDecorSelecterState>(new CDecorSelecterMoveNextState));
    --m_firstVisible;
}

THolder<CDecorSelecter> CreateDecorSelecter(const std::string& buttonAnimation,
                                            const std::string& arrowAnimation, TAnimationPtr panel) {
    return THolder<CDecorSelecter>(new CDecorSelecter(buttonAnimation, arrowAnimation, std::move(panel)));
}

// Prev is enabled when there is a page before this one. Next is disabled only when the page ends
// exactly at the last entry. Enabling repeats every frame, while disabling happens only when the
// arrow is enabled.
bool CDecorSelecterIdleState::Update(const float&) {
    CDecorSelecter* strip = GetOwner();
    if (!strip || !strip->m_open) return true;
    if (THolder<CCustomButton> prev = strip->m_prevArrow) {
        if (strip->m_firstVisible > 0)
            prev->SetEnabled(true);
        else if (prev->IsEnabled())
            prev->SetEnabled(false);
    }
    if (THolder<CCustomButton> next = strip->m_nextArrow) {
        if (strip->m_firstVisible + CDecorSelecter::kPageSize == strip->EntryCount()) {
            if (next->IsEnabled()) next->SetEnabled(false);
        } else {
            next->SetEnabled(true);
        }
    }
    return true;
}

// Lays the row out, then drops each visible entry so that the k-th one starts kOpenOffset + k *
// kOpenStagger below the row. The opacity starts from whatever m_opacity holds.
bool CDecorSelecterOpenState::Enter(CDecorSelecter* owner) {
    TDecorSelecterState::Enter(owner);
    m_lastIndex = std::min(owner->EntryCount(), owner->m_firstVisible + CDecorSelecter::kPageSize) - 1;
    owner->Layout();
    for (int32_t i = owner->m_firstVisible, k = 0; i <= m_lastIndex; ++i, ++k) {
        const TAnimationPtr animation = owner->m_entryButtons[static_cast<size_t>(i)]->GetAnimation();
        const int y = animation ? static_cast<int>(animation->GetPosition()->y) : owner->m_rowY;
        owner->SetEntryY(i, y + CDecorSelecter::kOpenOffset + CDecorSelecter::kOpenStagger * k);
    }
    owner->SetOpacity(owner->m_opacity);
    owner->SetShown(true);
    owner->ShowPage();
    return true;
}

// Every kFadeIntervalMs the opacity rises by kFadeStep, capped at 1; the frame that triggers it
// resets the timer and adds no time. Entries rise by the slide step until they snap onto m_rowY
// with a tick. The switch to idle waits until both the fade and the last entry are done.
bool CDecorSelecterOpenState::Update(const float& frameMs) {
    CDecorSelecter* strip = GetOwner();
    if (!strip || strip->EntryCount() == 0) return true;
    if (m_fadeTimer >= CDecorSelecter::kFadeIntervalMs) {
        m_fadeTimer = 0.0f;
        strip->m_opacity = std::min(strip->m_opacity + CDecorSelecter::kFadeStep, 1.0f);
        strip->SetOpacity(strip->m_opacity);
    } else {
        m_fadeTimer += frameMs;
    }
    if (strip->m_opacity >= 1.0f) m_fadedIn = true;
    const int32_t step = strip->SlideStep(frameMs);
    for (int32_t i = strip->m_firstVisible; i <= m_lastIndex; ++i) {
        const TAnimationPtr animation = strip->m_entryButtons[static_cast<size_t>(i)]->GetAnimation();
        const int y = animation ? static_cast<int>(animation->GetPosition()->y) : strip->m_rowY;
        if (y - step > strip->m_rowY) {
            strip->SetEntryY(i, y - step);
        } else {
            if (y != strip->m_rowY) PlaySoundCue("tick", 1);
            strip->SetEntryY(i, strip->m_rowY);
            if (i == m_lastIndex) m_slidIn = true;
        }
    }
    if (m_fadedIn && m_slidIn) {
        strip->SetState(THolder<TDecorSelecterState>(new CDecorSelecterIdleState));
        return false;
    }
    return true;
}

// Layout puts the page on the row, and Update slides it down from there.
bool CDecorSelecterCloseState::Enter(CDecorSelecter* owner) {
    TDecorSelecterState::Enter(owner);
    m_lastIndex = std::min(owner->EntryCount(), owner->m_firstVisible + CDecorSelecter::kPageSize) - 1;
    owner->Layout();
    return true;
}

// Entries sink by the slide step until they are kOpenOffset below the row. Once the last one
// arrives, everything is hidden and the strip goes back to idle.
bool CDecorSelecterCloseState::Update(const float& frameMs) {
    CDecorSelecter* strip = GetOwner();
    if (!strip || strip->EntryCount() == 0) return true;
    const int32_t step = strip->SlideStep(frameMs);
    const int target = strip->m_rowY + CDecorSelecter::kOpenOffset;
    for (int32_t i = strip->m_firstVisible; i <= m_lastIndex; ++i) {
        const TAnimationPtr animation = strip->m_entryButtons[static_cast<size_t>(i)]->GetAnimation();
        const int y = animation ? static_cast<int>(animation->GetPosition()->y) : target;
        if (y + step >= target) {
            strip->SetEntryY(i, target);
            if (i == m_lastIndex) m_slidOut = true;
        } else {
            strip->SetEntryY(i, y + step);
        }
    }
    if (m_slidOut) {
        strip->SetShown(false);
        strip->SetState(THolder<TDecorSelecterState>(new CDecorSelecterIdleState));
        return false;
    }
    return true;
}

// Adds whatever is left of the pitch, so a move that is cut short still ends one full pitch from
// where it began.
CDecorSelecterMoveState::~CDecorSelecterMoveState() {
    if (CDecorSelecter* strip = GetOwner()) strip->m_rowX += m_direction * m_remaining;
}

// Enables the page together with the entry about to slide in. For a negative direction that is
// buttons f..f+P, and for a positive one f-1..f, where f is the first entry before the move.
bool CDecorSelecterMoveState::Enter(CDecorSelecter* owner) {
    TDecorSelecterState::Enter(owner);
    m_remaining = owner->Pitch();
    const int32_t first = owner->m_firstVisible;
    if (m_direction < 0 && first + CDecorSelecter::kPageSize < owner->EntryCount())
        owner->SetEnabledRange(first, first + CDecorSelecter::kPageSize, true);
    if (m_direction > 0 && first > 0) owner->SetEnabledRange(first - 1, first, true);
    return true;
}

// Each frame moves at most the distance that remains. With a pitch of 120 and 7 px steps, 17
// frames move 119 px and the 18th moves 1. ShowPage then leaves only the new page enabled.
bool CDecorSelecterMoveState::Update(const float& frameMs) {
    CDecorSelecter* strip = GetOwner();
    if (!strip || strip->EntryCount() == 0) return true;
    const int32_t step = strip->SlideStep(frameMs);
    const int32_t moved = m_remaining < step ? m_remaining : step;
    strip->m_rowX += m_direction * moved;
    m_remaining -= moved;
    strip->Layout();
    if (m_remaining < 1) {
        strip->ShowPage();
        strip->SetState(THolder<TDecorSelecterState>(new CDecorSelecterIdleState));
        return false;
    }
    return true;
}

// Returns true only while the strip is open. A button counts only if it is enabled and its rect is
// non-empty, with inclusive edges.
bool CDecorSelecter::HasCursor(const ZQ::TPoint<int>& point) const {
    if (!m_open) return false;
    auto on = [&](const ZQ::THolder<CCustomButton>& button) {
        if (!button || !button->IsEnabled()) return false;
        const ZQ::CRect& rect = button->GetRect();
        return !rect.IsEmpty() && rect.left <= point.x && point.x <= rect.right && rect.top <= point.y &&
               point.y <= rect.bottom;
    };
    return std::any_of(m_entryButtons.begin(), m_entryButtons.end(), on) || on(m_nextArrow) ||
           on(m_prevArrow);
}

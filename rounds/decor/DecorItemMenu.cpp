/*
 * Shows rotate and delete buttons over a chosen decor item, and runs a row of buttons that report
 * an index when clicked. The menu builds both buttons from its scene once and starts hidden.
 * SetItem attaches an item and places the buttons. Each active Update places them again,
 * highlights the item, turns a right mouse press into RotateEvent and reports whether the cursor
 * is on a visible button. A delete click fires DeleteEvent, then detaches the item and hides the
 * menu.
 */
#include "rounds/decor/DecorItemMenu.h"

#include <utility>

#include "framework/input/Keyset.h"
#include "framework/input/Mouse.h"
#include "framework/properties/GameProperties.h"

using ZQ::TAnimationPtr;
using ZQ::THolder;
using ZQ::TPoint;
using ZQ::HGENS::TControlPtr;

namespace {

ZQ::CRect BoxOf(const THolder<CCustomButton>& button) {
    ZQ::CRect box;
    if (button && button->GetAnimation()) button->GetAnimation()->GetBoundingRect(box);
    return box;
}

// Edges are inclusive, so a point on the border counts as inside.
bool Inside(const ZQ::CRect& box, const TPoint<int>& point) {
    return box.left <= point.x && point.x <= box.right && box.top <= point.y && point.y <= box.bottom;
}

// Visibility, input and the animation's enabled flag always change together, so a hidden button
// takes no clicks.
void ShowButton(const THolder<CCustomButton>& button, bool show) {
    if (!button) return;
    button->SetVisible(show);
    button->SetEnabled(show);
    if (TAnimationPtr animation = button->GetAnimation()) animation->SetEnabled(show);
}

}  // namespace

// SetVisible(false) also clears m_active, so Update does nothing until SetItem or SetVisible(true)
// is called.
CDecorItemMenu::CDecorItemMenu(THolder<ZQ::IScene> scene, TDecorItemHolder item)
    : m_item(std::move(item)), m_scene(std::move(scene)) {
    if (m_item && m_item->GetAnimation()) m_item->GetAnimation()->GetBoundingRect(m_itemBox);
    m_rotateButton = MakeButton("decorate.bt_rotate", &CDecorItemMenu::OnRotateClick);
    m_deleteButton = MakeButton("decorate.bt_delete", &CDecorItemMenu::OnDeleteClick);
    SetVisible(false);
}

// Each button's animation was made by the scene, so it is destroyed before the button's holder is
// dropped.
CDecorItemMenu::~CDecorItemMenu() {
    for (THolder<CCustomButton>* button : {&m_rotateButton, &m_deleteButton}) {
        if (!*button) continue;
        if (TAnimationPtr animation = (*button)->GetAnimation()) animation->Destroy();
        button->Reset();
    }
    m_scene.Reset();
    m_item.Reset();
}

// Returns an empty holder when there is no scene, or when the animation or the button cannot be
// made; every later use checks the holder for that.
THolder<CCustomButton> CDecorItemMenu::MakeButton(const char* animationName,
                                                  void (CDecorItemMenu::*handler)(TControlPtr,
                                                                                  const TPoint<int>&, int)) {
    THolder<CCustomButton> button;
    TAnimationPtr animation = m_scene ? m_scene->CreateAnimation(animationName) : TAnimationPtr();
    if (!animation) return button;
    animation->SetLayer(kButtonLayer);
    CCustomButton::Create(button, animation, true);
    if (!button) return button;
    button->SetEnabled(false);
    button->SetEnabled(true);
    button->ClickEvent.Subscribe(this, handler);
    return button;
}

// False when there is no item, for wall items, for freely placed items and for items not marked
// rotatable.
void CDecorItemMenu::ComputeRotationAllowed() {
    m_rotationAllowed = m_item && m_item->GetKind() != DECOR_ITEM_ON_WALL &&
                        m_item->GetPlacement() != DECOR_PLACE_FREE && m_item->m_rotatable;
}

// An empty holder returns before SetVisible, so the buttons keep whatever state they had.
// Otherwise the rotation check must run first, because SetVisible reads m_rotationAllowed.
void CDecorItemMenu::SetItem(TDecorItemHolder item) {
    if (m_item) m_item->ShowNormal();
    m_item = std::move(item);
    if (!m_item) return;
    ComputeRotationAllowed();
    SetVisible(true);
    if (m_item->GetAnimation()) m_item->GetAnimation()->GetBoundingRect(m_itemBox);
    PlaceButtons();
}

// For example, with the box's right edge at 780, a delete button 40 wide and a screen 800 wide,
// 820 > 800, so x becomes 740. Delete then sits at 740 and rotate at 740 minus its own width. A
// top closer to 0 than the button's height moves both buttons down by that height.
void CDecorItemMenu::PlaceButtons() {
    if (!m_item || !m_item->GetAnimation()) return;
    m_item->GetAnimation()->GetBoundingRect(m_itemBox);
    int x = m_itemBox.right;
    int y = m_itemBox.top;
    const ZQ::CRect deleteBox = BoxOf(m_deleteButton);
    const int w = deleteBox.right - deleteBox.left;
    const int h = deleteBox.bottom - deleteBox.top;
    if (x + w > ZQ::GetGameProperties()->m_width) x -= w;
    if (y - h < 0) y += h;
    const ZQ::CRect rotateBox = BoxOf(m_rotateButton);
    if (m_rotateButton && m_rotateButton->GetAnimation())
        m_rotateButton->GetAnimation()->SetXY(static_cast<float>(x - (rotateBox.right - rotateBox.left)),
                                              static_cast<float>(y));
    if (m_deleteButton && m_deleteButton->GetAnimation())
        m_deleteButton->GetAnimation()->SetXY(static_cast<float>(x), static_cast<float>(y));
}

// The rotate button is shown only while rotation is allowed.
void CDecorItemMenu::SetVisible(bool show) {
    ShowButton(m_rotateButton, show && m_rotationAllowed);
    ShowButton(m_deleteButton, show);
    m_shown = show;
    m_active = show;
}

bool CDecorItemMenu::Update(const float* frameMs) {
    if (!m_active) return false;
    const float dt = frameMs ? *frameMs : 0.0f;
    if (m_item) {
        ComputeRotationAllowed();
        PlaceButtons();
        m_item->ShowHighlighted();
    }
    // The handlers may drop the menu's last holder of a button: keep both for the update.
    THolder<CCustomButton> rotate = m_rotateButton;
    THolder<CCustomButton> remove = m_deleteButton;
    if (rotate) rotate->Update(dt);
    if (remove) remove->Update(dt);
    // Take runs on every active update, before the rotation and item checks.
    if (ZQ::GetKeyset()->Take(ZQ::KEY_MOUSE_RIGHT) && m_rotationAllowed && m_item) {
        TDecorItemHolder item = m_item;
        RotateEvent.Fire(item);
    }
    const TPoint<int> mouse = ZQ::GetMouse()->GetPoint();
    return (m_rotateButton && m_rotateButton->IsVisible() && Inside(BoxOf(m_rotateButton), mouse)) ||
           (m_deleteButton && m_deleteButton->IsVisible() && Inside(BoxOf(m_deleteButton), mouse));
}

void CDecorItemMenu::OnRotateClick(TControlPtr, const TPoint<int>&, int) {
    if (!m_item) return;
    TDecorItemHolder item = m_item;
    RotateEvent.Fire(item);
}

// Subscribers see the item while it is still attached; only after firing is it dropped and the
// menu hidden.
void CDecorItemMenu::OnDeleteClick(TControlPtr, const TPoint<int>&, int) {
    if (!m_item) return;
    TDecorItemHolder item = m_item;
    DeleteEvent.Fire(item);
    m_item.Reset();
    SetVisible(false);
}

THolder<CDecorItemMenu> CreateDecorItemMenu(THolder<ZQ::IScene> scene, TDecorItemHolder item) {
    return THolder<CDecorItemMenu>(new CDecorItemMenu(std::move(scene), std::move(item)));
}

// With no index, the tag is the count before the push, giving 0, 1, 2 and so on. An explicit index
// is used as given, even if it repeats.
void CDecorMenuButtons::AddButton(TAnimationPtr part, int index) {
    THolder<CCustomButton> button;
    CCustomButton::Create(button, part, true);
    if (!button) return;
    button->ClickEvent.Subscribe(this, &CDecorMenuButtons::OnButtonClick);
    button->SetTag(index < 0 ? static_cast<int>(m_buttons.size()) : index);
    button->SetEnabled(false);
    button->SetEnabled(true);
    m_buttons.push_back(button);
}

// Iterates over a copy, so a click handler that changes m_buttons leaves the loop intact.
void CDecorMenuButtons::Update(const float& frameMs) {
    const std::vector<THolder<CCustomButton>> buttons = m_buttons;
    for (const THolder<CCustomButton>& button : buttons)
        button->Update(frameMs);
}

void CDecorMenuButtons::OnButtonClick(TControlPtr control, const TPoint<int>&, int) {
    if (control) ButtonPressedEvent.Fire(control->GetTag());
}

THolder<CDecorMenuButtons> CreateDecorMenuButtons() {
    return THolder<CDecorMenuButtons>(new CDecorMenuButtons);
}

#include "screens/dialogs/DecorCardScreens.h"

#include "framework/input/Keyset.h"
#include "framework/properties/GameProperties.h"
#include "platform/Log.h"
#include "screens/ScreenHelpers.h"
#include "screens/dialogs/DialogText.h"

namespace {

// The card: the first animation hosted by the first drawable of the screen's animation; empty,
// with a log line, when a link is missing.
ZQ::TAnimationPtr FindCard(ZQ::HGENS::CMenuScreenAbstract& screen) {
    ZQ::TAnimationPtr animation = screen.GetAnimation();
    ZQ::TAnimationPtr card;
    if (animation && animation->GetDrawableCount() > 0) {
        ZQ::TSubstitutedContainerPtr container =
            ZQ::TSubstitutedContainerPtr::From(animation->GetDrawable(0).Get());
        if (container) card = container->GetSubstituted(0);
    }
    if (!card) ZQ::Platform::Log("Screen \"%s\" has no card", screen.GetName().c_str());
    return card;
}

void AddContinueButton(ZQ::HGENS::CMenuScreenAbstract& screen) {
    screen.AddButton("continue", "back", false, kCommandFlags);
    // Return closes the card as its button does.
    screen.AddTrigger(ZQ::KEY_RETURN, "back", false, kCommandFlags);
}

// The goal text (consumed) and the room name on the card.
void FillCard(const ZQ::TAnimationPtr& card) {
    TakeDialogText("DecorGoalText", card, "_text_goal");
    if (!card) return;
    const std::wstring room = ZQ::GetGameProperties()->GetString("DecorRoomName");
    card->SetChildText("_text_room", room);
    card->SetChildText("_text_room2", room);
}

}  // namespace

void CDecorGoalScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    AddContinueButton(*this);
    const ZQ::TAnimationPtr card = FindCard(*this);
    FillCard(card);
    // A single space hides the completion line.
    if (card && ZQ::GetGameProperties()->GetInt("IsGoalComplete") == 0)
        card->SetChildText("_text_complete", L" ");
}

void CDecorGoalScreen::Show() {
    if (m_shownOnce) {
        GoIdle();
        return;
    }
    m_shownOnce = true;
    CMenuScreenAbstract::Show();
}

void CDecorCompleteScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    AddContinueButton(*this);
    FillCard(FindCard(*this));
}

ZQ::THolder<ZQ::IScreen> CreateDecorGoalScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CDecorGoalScreen);
}

ZQ::THolder<ZQ::IScreen> CreateDecorCompleteScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CDecorCompleteScreen);
}

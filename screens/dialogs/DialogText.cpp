/*
 * Helpers shared by dialog screens: a one-shot transfer of text from a game property into an
 * animation part, and an immediate ending for dialogs whose animation is missing.
 */
#include "screens/dialogs/DialogText.h"

#include "framework/properties/GameProperties.h"

void TakeDialogText(const std::string& property, const ZQ::TAnimationPtr& animation,
                    const std::string& part) {
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    const std::wstring text = properties->GetString(property);
    // An empty property leaves the part's own text in place.
    if (animation && !text.empty()) animation->SetChildText(part, text);
    // The property is emptied even when nothing was written, so later dialogs never get stale
    // text.
    properties->GetValue(property).clear();
}

bool EndWithoutAnimation(const ZQ::TAnimationPtr& animation, const std::string& answer, std::string& result,
                         std::string& command) {
    // With an animation present, nothing is set and the caller carries on normally.
    if (animation) return false;
    result = answer;
    command = answer;
    return true;
}

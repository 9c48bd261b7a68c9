#pragma once

#include <string>

#include "framework/model/SceneInterfaces.h"

// The text the opener left in the game property for the part of the animation, and the property
// emptied, as dialog texts are consumed. An empty property leaves the part's own text.
void TakeDialogText(const std::string& property, const ZQ::TAnimationPtr& animation, const std::string& part);

// A dialog without its animation ends at once with this answer, which the screen below and the
// flow rules read like any other.
bool EndWithoutAnimation(const ZQ::TAnimationPtr& animation, const std::string& answer, std::string& result,
                         std::string& command);

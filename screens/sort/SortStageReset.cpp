#include <sstream>

#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"
#include "screens/sort/SortScreen.h"

namespace {

constexpr int kStageHints = 5;

// A number as a text stream writes a float by default: 3 as "3", 3.5 as "3.5".
std::string StreamNumber(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

std::string CSortScreen::CurrentLevelName() {
    return "Stage" + StreamNumber(CurrentNumberVar(NUMVAR_STAGE)) + "_" +
           StreamNumber(CurrentNumberVar(NUMVAR_LEVEL));
}

void CSortScreen::ResetStageProgress() {
    CPlayerProfile& profile = GetCurrentProfile();
    const std::string stage = StreamNumber(CurrentNumberVar(NUMVAR_STAGE));
    bool any = false;
    for (int i = 1; CurrentNumberVar(NUMVAR_STAGE_LEVEL_COUNT) >= static_cast<float>(i); ++i) {
        CLevelProgressRecord& record = profile.levelProgress["Stage" + stage + "_" + std::to_string(i)];
        record.moneyEarned = 0.0f;
        record.itemsFound = 0;
        record.timeUsed = 0.0f;
        // The helpers go with the objects they were found among, or the plan would count them.
        record.helpersFound = 0;
        record.objectStates.clear();
        record.generatedItems.clear();
        any = true;
    }
    if (any) profile.numberVars[NUMVAR_HINTS] = static_cast<float>(kStageHints);
    // Done: a later visit of a level of this stage must find the progress it saved.
    profile.numberVars[NUMVAR_STAGE_RESET] = 0.0f;
    if (ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager()) manager->SaveSettings();
}

#include "screens/pages/TutorialScreen.h"

#include <algorithm>
#include <cmath>

#include "framework/input/Keyset.h"
#include "framework/properties/GameProperties.h"
#include "framework/resource/Resource.h"
#include "game/PlayerProfiles.h"
#include "gui/manager/GameManager.h"
#include "rounds/base/TutorialPages.h"

namespace {

// "next" keeps the viewer: without a hide and without a new show it ends for one frame and is
// activated again in place. "back" hides and closes it.
constexpr int kNextFlags = ZQ::CMD_WHILE_SHOWING | ZQ::CMD_WHILE_ACTIVE;
constexpr int kCloseFlags = ZQ::CMD_WHILE_SHOWING | ZQ::CMD_WHILE_ACTIVE | ZQ::CMD_HIDE_BEFORE_CLOSE;

void SetShownAndEnabled(const ZQ::THolder<ZQ::HGENS::CBaseControl>& button, bool shown) {
    if (!button) return;
    button->SetEnabled(shown);
    button->SetVisible(shown);
}

}  // namespace

CTutorialScreen::~CTutorialScreen() = default;

void CTutorialScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    AddButton("next", "next", false, kNextFlags);
    AddButton("ok", "back", false, kCloseFlags);
    m_nextButton = FindControl("next");
    m_okButton = FindControl("ok");
    ShowFrontPage();
}

void CTutorialScreen::OnDestroy() {
    ClearArrows();
    // The pages still waiting are dropped unseen: the next tutorial starts from an empty queue.
    ClearTutorialPageQueue();
    if (m_recorded) {
        m_recorded = false;
        // Never makes a manager: the last screens are destroyed while the game shuts down.
        if (ZQ::THolder<ZQ::IGameManager> manager = ZQ::FindGameManager()) manager->SaveSettings();
    }
    CMenuScreenAbstract::OnDestroy();
}

void CTutorialScreen::OnCommand(const std::string& command) {
    // Runs inside the trigger walk or IssueCommand; both have taken what they need of the
    // trigger table, so the Return trigger may be rewritten here.
    if (command == "next") {
        PopFrontPage();
        ShowFrontPage();
    } else if (command == "back") {
        PopFrontPage();
    }
}

bool CTutorialScreen::ActiveState(float dt) {
    // Without its animation nobody can see or leaf the pages: they count as shown and the viewer
    // closes at once, so the helpers do not offer them again and again.
    if (!m_animation && !CommandIssued) {
        while (!TutorialPageQueue.empty())
            PopFrontPage();
        IssueCommand("back", ZQ::CMD_WHILE_ACTIVE);
    }
    return CMenuScreenAbstract::ActiveState(dt);
}

void CTutorialScreen::ShowFrontPage() {
    if (TutorialPageQueue.empty()) return;
    const CTutorialPage page = TutorialPageQueue.front();
    SetPageText(page, "_title");
    SetPageText(page, "_text");
    SetPageText(page, "_extra");
    RemoveTrigger(ZQ::KEY_RETURN);
    const bool more = TutorialPageQueue.size() > 1;
    if (more)
        AddTrigger(ZQ::KEY_RETURN, "next", false, kNextFlags);
    else
        AddTrigger(ZQ::KEY_RETURN, "back", false, kCloseFlags);
    SetShownAndEnabled(m_nextButton, more);
    SetShownAndEnabled(m_okButton, !more);
    ClearArrows();
    if (page.arrowName.empty() || !m_scene) return;
    ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
    const float halfWidth = static_cast<float>(properties->m_width) * 0.5f;
    const float halfHeight = static_cast<float>(properties->m_height) * 0.5f;
    for (const ZQ::TPoint<float>& point : page.arrowPoints) {
        ZQ::TAnimationPtr arrow = m_scene->CreateAnimation(page.arrowName);
        if (!arrow) continue;
        arrow->SetPosition(point);
        // The arrow's zero direction points from the screen centre at the point.
        arrow->SetAngle(std::atan2(point.y - halfHeight, point.x - halfWidth));
        arrow->SetTrack("all", 0, false);
        m_arrows.push_back(arrow);
    }
}

void CTutorialScreen::SetPageText(const CTutorialPage& page, const std::string& suffix) {
    if (!m_animation) return;
    std::wstring text = ZQ::GetResource()->GetText("tutorial_" + page.pageName + suffix);
    // A single space shows nothing where an empty text would leave the art's own.
    if (text.empty()) text = L" ";
    m_animation->SetChildText(suffix, text);
}

void CTutorialScreen::PopFrontPage() {
    if (TutorialPageQueue.empty()) return;
    std::vector<std::string>& shown = GetCurrentProfile().shownTutorials;
    const std::string& name = TutorialPageQueue.front().pageName;
    if (std::find(shown.begin(), shown.end(), name) == shown.end()) {
        shown.push_back(name);
        m_recorded = true;
    }
    TutorialPageQueue.pop_front();
}

void CTutorialScreen::ClearArrows() {
    for (ZQ::TAnimationPtr& arrow : m_arrows)
        arrow->Destroy();
    m_arrows.clear();
}

ZQ::THolder<ZQ::IScreen> CreateTutorialScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CTutorialScreen);
}

#include "screens/story/ComicsScreen.h"

#include <algorithm>
#include <sstream>

#include "framework/input/Keyset.h"
#include "framework/model/AnimationData.h"
#include "framework/properties/GameProperties.h"
#include "game/GameUtils.h"
#include "game/PlayerProfiles.h"
#include "game/ProfileVariables.h"
#include "gui/manager/GameManager.h"
#include "platform/Log.h"
#include "rounds/base/TimedActions.h"
#include "rounds/base/TutorialHelpers.h"
#include "screens/ScreenHelpers.h"

namespace {

constexpr float kPauseAfterPanelMs = 1000.0f;

const char* const kScreenName = "ComicsScreen";
const char* const kPrompt = "comics.bt_any_key";
const char* const kNewspaper = "Stage1";
const char* const kNewspaperPages[] = {"kitchen", "sort_newspaper_2"};

}  // namespace

CComicsScreen::~CComicsScreen() {
    // A screen dropped without OnDestroy must not stay behind in the key set's event.
    Unsubscribe();
}

void CComicsScreen::Init(const std::string& resourceName, ZQ::THolder<ZQ::HGENS::CScene> scene,
                         const char* param) {
    m_comicName = resourceName;
    const bool fromStage = m_comicName.empty();
    if (fromStage) {
        float& stage = GetCurrentProfile().numberVars[NUMVAR_STAGE];
        if (stage == 0.0f) stage = 1.0f;
        // Written as a text stream writes a float: stage 2 is "2".
        std::ostringstream name;
        name << "comics.Stage" << stage;
        m_comicName = name.str();
    }
    // Creates the screen's animation and runs OnCreate, which starts the first panel.
    CMenuScreenAbstract::Init(m_comicName, std::move(scene), param);
    if (m_scene) m_prompt = m_scene->CreateAnimation(kPrompt);
    if (m_prompt) m_prompt->SetTrack("all", -1, false);
    // After the first panel and its pause.
    if (fromStage && m_animation)
        QueueAction(CreateAnimationWaitAction(m_animation.Get(), "_show", 1, false));
    if (m_prompt) {
        ZQ::THolder<ZQ::CGameProperties> properties = ZQ::GetGameProperties();
        m_prompt->SetX(static_cast<float>(properties->m_width) * 0.5f);
        m_prompt->SetY(static_cast<float>(properties->m_height) * 0.5f);
        m_prompt->SetEnabled(false);
    }
    FinishIfSeen();
}

void CComicsScreen::OnCreate() {
    CMenuScreenAbstract::OnCreate();
    ZQ::GetKeyset()->KeyDown.Subscribe(this, &CComicsScreen::OnAnyKey);
    m_subscribed = true;
    if (!m_animation) {
        // Nothing to show: NextPart ends the screen at once.
        ZQ::Platform::Log("Comic \"%s\" not found", m_comicName.c_str());
        NextPart();
        return;
    }
    NextPart();
    if (m_animation->FindDrawable("_item_text")) {
        const std::wstring& player = GetCurrentProfile().name;
        m_animation->SetChildText("_item_text", player);
        m_animation->SetChildText("_item_text_2", player);
    }
    const char* name = m_animation->GetName();
    if (name && std::string(name) == kNewspaper)
        m_stage1Comic = true;
    else
        m_promptActive = true;
}

void CComicsScreen::NextPart() {
    const int part = m_nextPart++;
    const std::string track = "_part_" + std::to_string(part);
    ZQ::THolder<ZQ::IAnimationData> data =
        m_animation ? m_animation->GetData() : ZQ::THolder<ZQ::IAnimationData>();
    if (!data || !data->GetNamedPart(track.c_str())) {
        m_ended = true;
        IssueCommand("ok", kCommandFlags);
        return;
    }
    DisablePrompt();
    if (m_stage1Comic) m_promptActive = false;
    QueueAction(CreateAnimationWaitAction(m_animation.Get(), track, 1, false));
    QueueAction(CreateWaitAction(kPauseAfterPanelMs));
}

void CComicsScreen::OnAnyKey(int) {
    // Presses while a panel, its pause or the show still runs, or while another screen is on
    // top, are dropped, not kept for later.
    ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager();
    ZQ::THolder<ZQ::IScreen> top = manager ? manager->GetTopScreen() : ZQ::THolder<ZQ::IScreen>();
    if (top && top->GetName() == kScreenName && !GetQueuedAction()) NextPart();
}

bool CComicsScreen::ActiveState(float dt) {
    if (m_stage1Comic && !GetQueuedAction()) UpdateNewspaperTutorials();
    UpdateActions(&dt);
    FinishIfSeen();
    // An "ok" given while the screen was being made is forgotten when it is activated: a comic
    // without its animation or its first panel would wait for a key that it does not ask for.
    if (m_ended && !CommandIssued) IssueCommand("ok", kCommandFlags);
    if (m_prompt && m_promptActive) {
        m_prompt->Update(dt);
        m_prompt->SetEnabled(!GetQueuedAction());
    }
    return CMenuScreenAbstract::ActiveState(dt);
}

void CComicsScreen::UpdateNewspaperTutorials() {
    if (GetCurrentProfile().numberVars[NUMVAR_TUTORIALS] == 0.0f) {
        m_promptActive = true;
        return;
    }
    bool queued = false;
    for (const char* page : kNewspaperPages) {
        if (!IsTutorialUnseen(page)) continue;
        ZQ::THolder<CComicsTutorialHelper> helper(new CNewsPaperQueueTutorialHelper(this, page));
        helper->Show();
        queued = true;
    }
    if (!queued) {
        // Both pages seen: nothing holds the prompt back any longer. Without this the newspaper
        // would never show its prompt again after its second panel.
        m_promptActive = true;
        return;
    }
    m_tutorialOpened = true;
    DisablePrompt();
    m_promptActive = false;
    if (ZQ::THolder<ZQ::IGameManager> manager = ZQ::GetGameManager())
        manager->CreateOverlayScreen("TutorialScreen", "Tutorial.tutorial_none", m_scene, nullptr);
}

void CComicsScreen::OnActivate() {
    CMenuScreenAbstract::OnActivate();
    if (m_tutorialOpened) {
        // The tutorial screen has closed.
        m_tutorialOpened = false;
        m_promptActive = true;
    }
}

bool CComicsScreen::IsComicUnseen() const {
    const std::vector<std::string>& shown = GetCurrentProfile().shownComics;
    return std::find(shown.begin(), shown.end(), m_comicName) == shown.end();
}

void CComicsScreen::FinishIfSeen() {
    if (IsComicUnseen()) return;
    if (m_animation) m_animation->SetEnabled(false);
    IssueCommand("ok", kCommandFlags);
    m_promptActive = false;
}

void CComicsScreen::OnDestroy() {
    Unsubscribe();
    if (IsComicUnseen()) GetCurrentProfile().shownComics.push_back(m_comicName);
    CMenuScreenAbstract::OnDestroy();
}

void CComicsScreen::Show() {
    // The panels share the screen's animation: only the first activation plays "_show".
    if (m_firstShow) {
        CMenuScreenAbstract::Show();
        m_firstShow = false;
    } else {
        GoIdle();
    }
}

void CComicsScreen::DisablePrompt() {
    if (!m_prompt) return;
    m_prompt->SetEnabled(false);
    m_prompt->Update(0.0f);
}

void CComicsScreen::Unsubscribe() {
    if (!m_subscribed) return;
    m_subscribed = false;
    ZQ::GetKeyset()->KeyDown.Remove(this, &CComicsScreen::OnAnyKey);
}

ZQ::THolder<ZQ::IScreen> CreateComicsScreen() {
    return ZQ::THolder<ZQ::IScreen>(new CComicsScreen);
}

/*
 * Implements the yes/no confirmation overlay. Init lets the base class build the animation and
 * then fills the phrase parts from the text key passed in param. OnCreate adds the answers "yes"
 * and "no", each as a button and as a key trigger, and gives the buttons click and hover sounds.
 * The answer becomes the command that the asking screen reads.
 */
#include "gui/screens/ConfirmScreen.h"

#include <cstdio>

#include "framework/base/StringUtil.h"
#include "framework/input/Keyset.h"
#include "framework/resource/Resource.h"
#include "framework/sound/GameSound.h"
#include "gui/controls/ButtonControl.h"
#include "platform/Log.h"

namespace ZQ::HGENS {

namespace {

constexpr int kPhraseCount = 3;

}  // namespace

THolder<IScreen> CreateConfirmMenuScreen() {
    return THolder<IScreen>(new CConfirmMenuScreen);
}

void CConfirmMenuScreen::Init(const std::string& resourceName, THolder<CScene> scene, const char* param) {
    CScreenAbstract::Init(resourceName, std::move(scene), param);
    SetPhrases(param);
}

void CConfirmMenuScreen::OnCreate() {
    CScreenAbstract::OnCreate();
    const struct {
        const char* answer;
        int key;
    } answers[] = {{"yes", KEY_RETURN}, {"no", KEY_ESCAPE}};
    for (const auto& a : answers) {
        AddButton(a.answer, a.answer, false, 50);
        AddTrigger(a.key, a.answer, false, 50);
        // A missing button only loses its sounds; the key trigger still answers.
        if (TControlPtr button = FindControl(a.answer)) {
            button->ClickEvent.Subscribe(this, &CConfirmMenuScreen::OnButtonClickSound);
            button->MouseEnterEvent.Subscribe(this, &CConfirmMenuScreen::OnButtonEnterSound);
        }
    }
}

bool CConfirmMenuScreen::ActiveState(float dt) {
    if (!m_animation) {
        // Nobody could have said yes to a question that was never shown: deleting a player or
        // quitting must not happen unasked.
        Platform::Log("Confirmation screen \"%s\" without its animation answers \"no\"", m_name.c_str());
        // Set as both result and command, so the asking screen reads "no" without any hide track.
        m_result = "no";
        m_command = m_result;
        return false;
    }
    return CMenuScreenAbstract::ActiveState(dt);
}

void CConfirmMenuScreen::SetPhrases(const char* textKey) {
    if (!m_animation) return;
    const std::string key = textKey ? textKey : "";
    const bool usable = textKey && key.size() <= kMaxTextKey;
    for (int n = 1; n <= kPhraseCount; ++n) {
        const std::string part = FormatString("_phrase_%d", n);
        // Example: key "confirm_quit" with n = 2 looks up the text "confirm_quit_02".
        const wchar_t* text = usable ? GetResource()->GetText(key + FormatString("_%02d", n)) : nullptr;
        // A missing or empty text hides its part, so a question can use fewer than three lines.
        if (text && *text) {
            m_animation->SetChildText(part, text);
            m_animation->SetChildShown(part.c_str(), true);
        } else {
            m_animation->SetChildShown(part.c_str(), false);
        }
    }
}

void CConfirmMenuScreen::OnButtonClickSound(TControlPtr, const TPoint<int>&, int) {
    CGameSound::Instance()->Play("click_menu", 1, 0.0f, 0.0f, 0.0f, -1);
}

void CConfirmMenuScreen::OnButtonEnterSound(TControlPtr) {
    CGameSound::Instance()->Play("mouse_over", 1, 0.0f, 0.0f, 0.0f, -1);
}

}  // namespace ZQ::HGENS

#include "platform/os/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace ZQ::Platform {

namespace {

TMessageBoxHook& Hook() {
    static TMessageBoxHook hook;
    return hook;
}

// A scripted run has nobody to answer a box, which would hold the run up for good.
bool Unattended() {
    const char* script = std::getenv("QUILLORY_INPUT_SCRIPT");
    return script && *script;
}

// Returns the pressed button's id, or -1 when no box was shown (no display, or unattended).
// The text always goes to stderr too, so it is there in terminals and logs of headless runs.
int Show(EMessageBoxKind kind, const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    if (Unattended()) return -1;
    static const SDL_MessageBoxButtonData okOnly[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"}};
    static const SDL_MessageBoxButtonData okCancel[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"}};
    bool question = kind == EMessageBoxKind::Question;
    SDL_MessageBoxData box{};
    box.flags = question ? SDL_MESSAGEBOX_INFORMATION : SDL_MESSAGEBOX_WARNING;
    // Parenting to the game's window keeps the box above it, the nearest to a system-modal box.
    box.window = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetKeyboardFocus() : nullptr;
    box.title = caption.c_str();
    box.message = text.c_str();
    box.numbuttons = question ? 2 : 1;
    box.buttons = question ? okCancel : okOnly;
    int pressed = 0;
    return SDL_ShowMessageBox(&box, &pressed) == 0 ? pressed : -1;
}

}  // namespace

void MessageBoxWarning(const std::string& caption, const std::string& text) {
    if (Hook()) {
        Hook()(EMessageBoxKind::Warning, caption, text);
        return;
    }
    Show(EMessageBoxKind::Warning, caption, text);
}

bool MessageBoxQuestion(const std::string& caption, const std::string& text) {
    if (Hook()) return Hook()(EMessageBoxKind::Question, caption, text);
    return Show(EMessageBoxKind::Question, caption, text) == 1;
}

void SetMessageBoxHook(TMessageBoxHook hook) {
    Hook() = std::move(hook);
}

CMessageBoxScript::CMessageBoxScript(std::vector<bool> answers) : m_answers(std::move(answers)) {
    SetMessageBoxHook([this](EMessageBoxKind kind, const std::string& caption, const std::string& text) {
        m_shown.push_back({kind, caption, text});
        if (kind != EMessageBoxKind::Question) return true;
        return m_next < m_answers.size() ? bool(m_answers[m_next++]) : false;
    });
}

CMessageBoxScript::~CMessageBoxScript() {
    SetMessageBoxHook({});
}

}  // namespace ZQ::Platform

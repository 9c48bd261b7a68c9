#pragma once

#include <string>

#include "framework/resource/Font.h"
#include "gui/controls/ButtonControl.h"

namespace ZQ::HGENS {

// Letters, digits and case beyond ASCII follow the process's character locale, which stays "C"
// (ASCII only) until the process takes it from the environment. The host calls this at
// start-up; the first edit field calls it too, in case nothing did.
void UseEnvironmentCharacterLocale();

// A one-line text field drawn by the screen's animation: the text in the part's "_text" (whose
// font measures it), a cursor "_item_cursor" at the insertion point. It takes the characters
// that the screen manager reports while its screen is the top one, and the editing keys Left,
// Right, Home, End, Delete and Backspace, one a frame. Typed characters pass the pattern
// AllowedChars ("*" anything, "$" letters, "#" digits, else the characters listed), MaxLength
// and the field's width.
class CEditControl : public CButtonControl {
public:
    CEditControl();
    ~CEditControl() override;

    void OnDestroy(TControlPtr self) override;
    void Create(const std::string& name, TScreenPtr screen) override;
    bool Update(const float& dt) override;
    void OnMouseEnter(TControlPtr self) override;
    void OnMouseLeave(TControlPtr self) override;
    void OnMouseDown(TControlPtr self, const TPoint<int>& mouse, int buttons) override;
    void OnClick(TControlPtr self, const TPoint<int>& mouse, int buttons) override;
    void OnVisibleChanged(TControlPtr self) override;
    void OnEnabledChanged(TControlPtr self) override;
    void RefreshLook() override;
    // The text is rebuilt from the characters that pass the pattern and the width, up to MaxLength.
    void SetText(const std::wstring& text) override;
    const wchar_t* GetText() override { return m_text.c_str(); }

    virtual void OnTextChanged(TControlPtr self);
    virtual void OnTextAccepted(TControlPtr self);
    // One UTF-16 unit typed; a surrogate pair makes one character, a lone half is dropped.
    virtual void OnChar(wchar_t unit);

    bool IsFocused() const { return m_focused; }
    int GetCursorIndex() const { return m_cursorIndex; }
    bool IsCursorEnabled() const { return m_cursorEnabled; }
    TAnimationPtr GetCursorPart() const { return m_cursor; }
    TPoint<int> GetCursorPosition() const { return m_cursorPosition; }
    int GetAlignment() const { return m_alignment; }

    std::wstring AllowedChars = L"*";
    // -1: no limit.
    int MaxLength = -1;
    // Set: a press elsewhere leaves the focus on the field.
    bool KeepFocus = false;
    TControlEvent TextChangedEvent;
    TControlEvent TextAcceptedEvent;

private:
    void TakeTyping(wchar_t character);
    bool IsCharAllowed(wchar_t character) const;
    bool FitsWidth(wchar_t character) const;
    int CharWidth(wchar_t character) const;
    void PlaceCursor();
    void KeepCursorInText();
    void ShowCursor();
    void HideCursor();
    void RefreshText();
    void CheckClickAway();
    void HandleEditKeys();
    void Unsubscribe();

    std::wstring m_text;
    int m_cursorIndex = 0;
    bool m_focused = false;
    bool m_cursorEnabled = true;
    TAnimationPtr m_cursor;
    TPoint<int> m_cursorPosition;
    TPoint<int> m_cursorOrigin;
    THolder<IFont> m_font;
    int m_alignment = 0;
    // Compared with the manager's top screen only; the screen owns this field.
    IScreen* m_screen = nullptr;
    bool m_subscribed = false;
    wchar_t m_highSurrogate = 0;
};

}  // namespace ZQ::HGENS

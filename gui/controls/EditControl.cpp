/*
 * Runs a one-line text field. Create reads the cursor part, the font and its alignment from the
 * animation, focuses the field and subscribes OnChar to the manager's character event. Each frame
 * Update drops the focus on a press elsewhere and applies one editing key, while typed units pass
 * through OnChar, which joins surrogate pairs, to TakeTyping. Every change of m_text goes through
 * RefreshText, which shows it and fires TextChangedEvent, then through KeepCursorInText and
 * PlaceCursor.
 */
#include "gui/controls/EditControl.h"

#include <algorithm>
#include <clocale>
#include <cwctype>

#include "framework/base/EngineRef.h"
#include "framework/model/AnimationData.h"
#include "gui/manager/GameManager.h"

namespace ZQ::HGENS {

namespace {

constexpr int kKeyEnd = 0x23;
constexpr int kKeyHome = 0x24;
constexpr int kKeyLeft = 0x25;
constexpr int kKeyRight = 0x27;
constexpr int kKeyDelete = 0x2E;
constexpr int kKeyBackspace = 0x08;

bool IsHighSurrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(wchar_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

// An empty locale name takes the character classification from the environment; towupper, iswalpha
// and iswdigit below follow it.
void UseEnvironmentCharacterLocale() {
    std::setlocale(LC_CTYPE, "");
}

CEditControl::CEditControl() = default;

CEditControl::~CEditControl() {
    // A field dropped without OnDestroy must not stay behind in the manager's event.
    Unsubscribe();
}

void CEditControl::Create(const std::string& name, TScreenPtr screen) {
    // A function-local static runs the call once per process, on the first field created.
    static const bool localeTaken = (UseEnvironmentCharacterLocale(), true);
    (void)localeTaken;
    m_screen = screen.Get();
    // The caption that the binding passes to SetText cannot fit yet: there is no font before
    // the text part is read, so the field starts empty.
    CButtonControl::Create(name, screen);
    if (m_part) {
        TSubstitutedContainerPtr container =
            TSubstitutedContainerPtr::From(m_part->FindDrawable("_item_cursor").Get());
        if (container) m_cursor = container->GetSubstituted(0);
        if (TTextSpritePtr text = TTextSpritePtr::From(m_part->FindDrawable("_text").Get())) {
            m_font = text->GetFont();
            if (THolder<ITextDescrition> description = text->GetTextDescription())
                m_alignment = description->GetHAlign();
        }
    }
    // The cursor's position in the layout is the anchor that PlaceCursor offsets by the measured
    // text.
    if (m_cursor) {
        m_cursorIndex = 0;
        const TPoint<float> at = *m_cursor->GetPosition();
        m_cursorOrigin = TPoint<int>(at);
        m_cursorPosition = m_cursorOrigin;
        m_cursor->SetTrack("all", 0, false);
    }
    // Without both a font to measure with and a cursor part, the cursor stays off for the field's
    // life.
    if (!m_font || !m_cursor) m_cursorEnabled = false;
    m_focused = true;
    m_cursorIndex = 0;
    if (m_cursorEnabled) {
        PlaceCursor();
        ShowCursor();
    }
    RefreshText();
    if (THolder<IGameManager> manager = GetGameManager()) {
        manager->GetCharInputEvent().Subscribe(this, &CEditControl::OnChar);
        m_subscribed = true;
    }
}

void CEditControl::Unsubscribe() {
    if (!m_subscribed) return;
    m_subscribed = false;
    // Never makes a manager: at exit the manager may be gone for good.
    if (THolder<IGameManager> manager = FindGameManager())
        manager->GetCharInputEvent().Remove(this, &CEditControl::OnChar);
}

void CEditControl::OnDestroy(TControlPtr self) {
    if (m_cursor) m_cursor->Destroy();
    Unsubscribe();
    CButtonControl::OnDestroy(self);
}

bool CEditControl::Update(const float& dt) {
    if (!m_visible) return true;
    // The click-away check comes first, so a press elsewhere in this frame stops the keys below
    // from editing.
    CheckClickAway();
    if (m_focused) HandleEditKeys();
    return CBaseControl::UpdateState(dt);
}

void CEditControl::OnMouseEnter(TControlPtr self) {
    CBaseControl::OnMouseEnter(self);
}

void CEditControl::OnMouseLeave(TControlPtr self) {
    CBaseControl::OnMouseLeave(self);
}

void CEditControl::OnMouseDown(TControlPtr self, const TPoint<int>& mouse, int buttons) {
    CBaseControl::OnMouseDown(self, mouse, buttons);
}

void CEditControl::CheckClickAway() {
    // Focus is lost only while the left button is held off the field; hovering the field or
    // KeepFocus keeps it.
    if (KeepFocus || m_hover || !m_focused || !(GetMouseButtons() & MOUSE_BUTTON_LEFT)) return;
    m_focused = false;
    HideCursor();
}

void CEditControl::HandleEditKeys() {
    CEngineRef hge;
    // One key a frame: the key the engine reports is matched against the editing keys, and any
    // other key does nothing.
    const int key = hge->Input_GetKey();
    const int length = static_cast<int>(m_text.size());
    switch (key) {
        case kKeyEnd:
            m_cursorIndex = length;
            break;
        case kKeyHome:
            m_cursorIndex = 0;
            break;
        case kKeyLeft:
            if (m_cursorIndex > 0) --m_cursorIndex;
            break;
        case kKeyRight:
            if (m_cursorIndex < length) ++m_cursorIndex;
            break;
        case kKeyDelete:
            if (m_cursorIndex < length) {
                m_text.erase(static_cast<size_t>(m_cursorIndex), 1);
                RefreshText();
                KeepCursorInText();
            }
            // The index stays, but a centred or right-aligned text moved under it.
            break;
        // Backspace removes the character before the index and moves the index back with it: text
        // "abc" with index 2 leaves "ac" with index 1.
        case kKeyBackspace:
            if (m_cursorIndex > 0) {
                m_text.erase(static_cast<size_t>(m_cursorIndex - 1), 1);
                --m_cursorIndex;
                RefreshText();
                KeepCursorInText();
                PlaceCursor();
            }
            return;
        default:
            return;
    }
    if (m_cursorEnabled) PlaceCursor();
}

void CEditControl::OnChar(wchar_t unit) {
    // The pending high half is taken and cleared at once, so it pairs only with the unit that
    // comes straight after it; anything else drops it.
    const wchar_t high = m_highSurrogate;
    m_highSurrogate = 0;
    if (!m_focused) return;
    // Typing goes to the screen the player sees, not to fields of screens below it.
    THolder<IGameManager> manager = FindGameManager();
    if (!manager || manager->GetTopScreen().Get() != m_screen) return;
    if (IsHighSurrogate(unit)) {
        m_highSurrogate = unit;
        return;
    }
    wchar_t character = unit;
    if (IsLowSurrogate(unit)) {
        if (!high) return;
        // Joins the halves as UTF-16 defines them: high 0xD800 with low 0xDC00 gives 0x10000.
        character = static_cast<wchar_t>(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00));
    }
    TakeTyping(character);
}

void CEditControl::TakeTyping(wchar_t character) {
    // A font with capitals only still takes lower-case typing.
    if (!m_font || CharWidth(character) <= 0) character = static_cast<wchar_t>(std::towupper(character));
    // Without a font FitsWidth refuses everything, so a field with no font takes no typing.
    if (!IsCharAllowed(character) || !FitsWidth(character)) return;
    if (MaxLength != -1 && static_cast<int>(m_text.size()) >= MaxLength) return;
    m_text.insert(static_cast<size_t>(m_cursorIndex), 1, character);
    ++m_cursorIndex;
    RefreshText();
    KeepCursorInText();
    if (m_cursorEnabled) PlaceCursor();
}

void CEditControl::KeepCursorInText() {
    // A handler of the text change may have rewritten the text (SetText): the next edit must not
    // land beyond its end.
    m_cursorIndex = std::clamp(m_cursorIndex, 0, static_cast<int>(m_text.size()));
}

bool CEditControl::IsCharAllowed(wchar_t character) const {
    // The markers are checked in this order: "*" (or an empty pattern) allows all, then "$"
    // letters, then "#" digits, so "$#" allows letters only.
    if (AllowedChars.empty() || AllowedChars.find(L'*') != std::wstring::npos) return true;
    if (AllowedChars.find(L'$') != std::wstring::npos) return std::iswalpha(character) != 0;
    if (AllowedChars.find(L'#') != std::wstring::npos) return std::iswdigit(character) != 0;
    return AllowedChars.find(character) != std::wstring::npos;
}

int CEditControl::CharWidth(wchar_t character) const {
    if (!m_font) return 0;
    const wchar_t text[2] = {character, 0};
    return static_cast<int>(m_font->GetLineWidth(text));
}

bool CEditControl::FitsWidth(wchar_t character) const {
    if (!m_font) return false;
    const int width = CharWidth(character);
    if (width <= 0) return false;
    // Strictly narrower than the control's rectangle: with a width of 100, text of 90 and a
    // character of 10, 100 is not less than 100 and the character is refused.
    return width + static_cast<int>(m_font->GetLineWidth(m_text.c_str())) < m_rect.right - m_rect.left;
}

void CEditControl::PlaceCursor() {
    if (!m_cursor) return;
    int before = 0, total = 0;
    // Widths are summed character by character; before covers the characters left of the index.
    for (int i = 0; i < static_cast<int>(m_text.size()); ++i) {
        const int width = CharWidth(m_text[static_cast<size_t>(i)]);
        if (i < m_cursorIndex) before += width;
        total += width;
    }
    int x = m_cursorOrigin.x;
    // Offsets from the anchor by alignment: with three characters of 10 and the index at 1, before
    // is 10 and total 30, giving +10 for 0, -5 for 1 and -20 for 2.
    switch (m_alignment) {
        case 0:
            x += before;
            break;
        case 1:
            x += before - total / 2;
            break;
        case 2:
            x += before - total;
            break;
        default:
            break;
    }
    m_cursorPosition.x = x;
    m_cursor->SetPosition(TPoint<float>(m_cursorPosition));
}

void CEditControl::ShowCursor() {
    m_cursor->SetPosition(TPoint<float>(m_cursorPosition));
    m_cursor->SetEnabled(true);
    m_cursor->Refresh();
}

void CEditControl::HideCursor() {
    if (m_cursorEnabled && m_cursor) m_cursor->SetEnabled(false);
}

void CEditControl::RefreshText() {
    if (!m_part) return;
    // An empty text would show the layout's default text instead.
    m_part->SetChildText("_text", m_text.empty() ? std::wstring(L" ") : m_text);
    OnTextChanged(Self());
}

void CEditControl::SetText(const std::wstring& text) {
    // Each character is checked against the text kept so far; one that fails the pattern or the
    // width is skipped, and a narrower one after it may still fit.
    m_text.clear();
    for (const wchar_t character : text) {
        if (MaxLength != -1 && static_cast<int>(m_text.size()) >= MaxLength) break;
        if (IsCharAllowed(character) && FitsWidth(character)) m_text.push_back(character);
    }
    RefreshText();
    // The index goes back to the start only on a focused field.
    if (!m_focused) return;
    m_cursorIndex = 0;
    if (m_cursorEnabled) PlaceCursor();
}

void CEditControl::OnClick(TControlPtr self, const TPoint<int>& mouse, int buttons) {
    // A click gains focus with the cursor at the start; a click on an already focused field leaves
    // the index where it is.
    if (!m_focused) {
        m_focused = true;
        m_cursorIndex = 0;
        if (m_cursorEnabled) {
            PlaceCursor();
            ShowCursor();
        }
    }
    CBaseControl::OnClick(self, mouse, buttons);
}

void CEditControl::OnVisibleChanged(TControlPtr self) {
    if (m_cursor) m_cursor->SetEnabled(m_visible);
    CButtonControl::OnVisibleChanged(self);
}

void CEditControl::OnEnabledChanged(TControlPtr self) {
    // Any change of the enabled flag, either way, drops the focus.
    if (m_focused) {
        m_focused = false;
        HideCursor();
    }
    CButtonControl::OnEnabledChanged(self);
}

void CEditControl::RefreshLook() {
    PlayTrack(m_enabled ? "_enabled" : "_disabled");
}

void CEditControl::OnTextChanged(TControlPtr self) {
    FireEvent(TextChangedEvent, self);
}

void CEditControl::OnTextAccepted(TControlPtr self) {
    FireEvent(TextAcceptedEvent, self);
}

}  // namespace ZQ::HGENS

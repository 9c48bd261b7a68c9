/*
 * Moves counter values and shows them. CValueStatistic::Update asks its strategy for the next
 * value, clamps any overshoot to the target, keeps the tick animation running until landing and
 * rewrites the text through Format. The linear strategy's Init turns a distance and a duration in
 * seconds into units per second. Its Update then turns each millisecond dt into a whole-unit move.
 */
#include "gui/counters/ValueStatistic.h"

#include <cmath>
#include <cstdint>
#include <cwchar>
#include <limits>

namespace ZQ {

namespace {

constexpr double kMaxInt = std::numeric_limits<int32_t>::max();
constexpr double kMinInt = std::numeric_limits<int32_t>::min();
constexpr size_t kTextBuffer = 128;  // wide characters, terminator included

}  // namespace

void CLinerUpdateStrategy::Init(int from, int to, const float& duration) {
    m_to = to;
    // The quotient in floats, as counters have always counted; the distance in doubles, and the
    // range checked before the step is taken as an integer: a sped-up counter's duration
    // shrinks towards zero, and neither the distance nor the step may overflow on the way.
    const double distance = static_cast<double>(to) - static_cast<double>(from);
    double step = 0.0;
    m_landAtOnce = !(duration > 0.0f);
    if (!m_landAtOnce) {
        // 0 to 300 over 1.5 s gives 200 per second; 0 to 1 over 1.5 s gives trunc(0.67) = 0, which
        // becomes 1 below.
        step = std::trunc(static_cast<double>(static_cast<float>(distance) / duration));
        if (!(std::fabs(step) <= kMaxInt)) {
            m_landAtOnce = true;
            step = 0.0;
        }
    }
    m_step = step != 0.0 ? static_cast<int32_t>(step) : (distance > 0.0 ? 1 : -1);
}

void CLinerUpdateStrategy::Update(int& value, const float& dt) {
    if (m_landAtOnce) {
        value = m_to;
        return;
    }
    // Step 200 and dt 16 ms give 3200 / 1000 = 3.2, truncated to 3. A result of 0 still moves one
    // unit, so the counter never stalls, and the sum saturates at the int32 ends.
    double moved = std::trunc(std::trunc(static_cast<double>(static_cast<float>(m_step) * dt)) / 1000.0);
    if (std::isnan(moved)) moved = 0.0;
    if (moved == 0.0) moved = m_step > 0 ? 1.0 : -1.0;
    const double next = static_cast<double>(value) + moved;
    value = next >= kMaxInt   ? std::numeric_limits<int32_t>::max()
            : next <= kMinInt ? std::numeric_limits<int32_t>::min()
                              : static_cast<int32_t>(next);
}

CValueStatistic::CValueStatistic() : m_strategy(new CLinerUpdateStrategy) {}

CValueStatistic::~CValueStatistic() = default;

void CValueStatistic::SetAnimation(TAnimationPtr animation) {
    m_animation = std::move(animation);
}

void CValueStatistic::SetTextObject(const TTextSpritePtr& textObject) {
    m_textObject = textObject;
    if (TDrawablePtr drawable = TDrawablePtr(m_textObject)) drawable->SetShown(m_active);
}

void CValueStatistic::SetActive(bool active) {
    if (TDrawablePtr drawable = TDrawablePtr(m_textObject)) {
        drawable->SetShown(active);
        // Switching on writes the current value at once; m_active is set even without a text
        // object.
        if (active) UpdateText();
    }
    m_active = active;
}

void CValueStatistic::Update(const float& dt) {
    if (!m_active || m_current == m_target) return;
    const int32_t old = m_current;
    if (m_strategy) m_strategy->Update(m_current, dt);
    // Overshoot is judged by the direction from start: with start 0 and target 10, a current of 9
    // moved by 3 to 12 is set to 10.
    if ((m_start < m_target && m_current > m_target) || (m_start > m_target && m_current < m_target))
        m_current = m_target;
    // No change means no animation or text work.
    if (m_current == old) return;
    if (m_animation) {
        if (m_current == m_target) {
            m_animation->Stop();
            m_animation->StopSounds();
        } else if (m_animation->IsStopped()) {
            m_animation->SetTrack("all", 1, false);
        }
    }
    UpdateText();
}

void CValueStatistic::UpdateText() {
    if (!m_textObject) return;
    ShowText(Format(m_format, m_current).c_str());
}

void CValueStatistic::ReleaseObjects() {
    m_animation.Reset();
    m_textObject.Reset();
}

void CValueStatistic::ShowText(const wchar_t* text) {
    if (m_textObject) m_textObject->SetTextChars(text);
}

// swprintf reports a text that does not fit with -1 and leaves the buffer undefined, so that
// case shows nothing rather than whatever the buffer held.
std::wstring CValueStatistic::Format(const std::wstring& format, int value) {
    wchar_t buffer[kTextBuffer];
    const int length = std::swprintf(buffer, kTextBuffer, format.c_str(), value);
    return length < 0 ? std::wstring() : std::wstring(buffer, static_cast<size_t>(length));
}

std::wstring CValueStatistic::Format(const std::wstring& format, int first, int second) {
    wchar_t buffer[kTextBuffer];
    const int length = std::swprintf(buffer, kTextBuffer, format.c_str(), first, second);
    return length < 0 ? std::wstring() : std::wstring(buffer, static_cast<size_t>(length));
}

}  // namespace ZQ

void CTimeValueStatistic::UpdateText() {
    if (!GetTextObject()) return;
    // The magnitude is taken in 64 bits so negating the lowest int32 value cannot overflow; 125
    // seconds gives 2 and 5. The minus sign goes only before a non-empty text, so a failed format
    // stays empty.
    const int64_t seconds = m_current;
    const int64_t magnitude = seconds < 0 ? -seconds : seconds;
    std::wstring text = Format(m_format, static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
    if (seconds < 0 && !text.empty()) text.insert(0, L"-");
    ShowText(text.c_str());
}

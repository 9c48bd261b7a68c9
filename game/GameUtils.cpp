/*
 * Shared helpers for number and time text, string conversion and trimming, quiet resource
 * look-ups, text inside substituted animations, and small geometry on animations and points. The
 * only shared state read is the resource singleton and the current player profile.
 */
#include "game/GameUtils.h"

#include <algorithm>
#include <cmath>

#include "framework/base/Random.h"
#include "framework/base/StringUtil.h"
#include "framework/resource/Resource.h"
#include "game/FlowExpressions.h"
#include "game/PlayerProfiles.h"

std::wstring FormatNumber(float value) {
    std::wstring out;
    FormatNumberTo(out, value);
    return out;
}

void FormatNumberTo(std::wstring& out, float value) {
    // %.0f rounds to a whole number: 3.6f prints "4" and -0.4f prints "-0".
    out = ZQ::Utf8ToWide(ZQ::FormatString("%.0f", static_cast<double>(value)));
}

std::wstring FormatTime(int seconds) {
    // Clamping first keeps minutes and seconds from going negative. For example, 125 gives 2 and
    // 5, shown as "02:05".
    seconds = std::max(seconds, 0);
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return ZQ::Utf8ToWide(ZQ::FormatString("%02d:%02d", minutes, rest));
}

void ToWideString(const std::string& text, std::wstring& out) {
    out = ZQ::Utf8ToWide(text);
}

void ToNarrowString(std::string& out, const std::wstring& text) {
    constexpr size_t kBufferBytes = 256;
    out = ZQ::WideToUtf8(text);
    // The limit counts UTF-8 bytes, not characters: 100 three-byte characters make 300 bytes, so
    // the result is empty. After that, anything past an embedded zero is dropped.
    if (out.size() > kBufferBytes) {
        out.clear();
        return;
    }
    const size_t zero = out.find('\0');
    if (zero != std::string::npos) out.resize(zero);
}

bool TrimBlanks(std::wstring& text) {
    const size_t before = text.size();
    // For " ab ", the last non-space is at index 2, so the text becomes " ab", then "ab". The
    // length goes from 4 to 2, so the result is true.
    const size_t last = text.find_last_not_of(L' ');
    if (last == std::wstring::npos) {
        text.clear();
    } else {
        text.erase(last + 1);
        text.erase(0, text.find_first_not_of(L' '));
    }
    return text.size() != before;
}

std::string EraseSubstring(const std::string& pattern, const std::string& source) {
    std::string out = source;
    const size_t at = out.find(pattern);
    if (at != std::string::npos) out.erase(at, pattern.size());
    return out;
}

bool HasResource(const std::string& name) {
    // A question that expects misses (an item without a repaired form): unlike the look-ups
    // that fetch an animation, a miss is not logged.
    ZQ::THolder<ZQ::HGENS::CResource> resource = ZQ::HGENS::CResource::Instance();
    // Only the first dot splits: "interface.smile_3" looks for "smile_3" in module "interface".
    // Without a dot, every module is tried in turn.
    const size_t dot = name.find('.');
    if (dot != std::string::npos) {
        ZQ::HGENS::CModule* module = resource->FindModule(name.substr(0, dot));
        return module && module->Get().count(name.substr(dot + 1)) != 0;
    }
    for (const std::string& moduleName : resource->GetModuleNames()) {
        ZQ::HGENS::CModule* module = resource->FindModule(moduleName);
        if (module && module->Get().count(name) != 0) return true;
    }
    return false;
}

void GetRandomSmileName(std::string& out) {
    // Counted by the quiet look-up: the first smile after the last is always missing.
    int count = 0;
    // Counting stops at the first missing index, so names after a gap in the numbering are never
    // picked.
    while (HasResource(ZQ::FormatString("interface.smile_%d", count)))
        ++count;
    // With smile_0 to smile_4 present, count is 5 and Rand() % 5 picks an index from 0 to 4.
    out = count ? ZQ::FormatString("interface.smile_%d", ZQ::Rand() % count) : std::string();
}

namespace {

void SetSubstitutedText(const ZQ::TDrawablePtr& drawable, const std::wstring& text, int index,
                        const std::string& textName) {
    ZQ::TSubstitutedContainerPtr container;
    QuerySubstitutedContainer(drawable, container);
    if (!container) return;
    ZQ::TAnimationPtr substituted = container->GetSubstituted(index);
    if (substituted) substituted->SetChildText(textName, text);
}

}  // namespace

void SetChildText(const ZQ::TAnimationPtr& animation, const std::wstring& text, int index,
                  const std::string& textName, const std::string& drawableName) {
    if (!animation) return;
    // The drawable is found by name here and by position in SetChildTextAt; after that, both take
    // the same path.
    SetSubstitutedText(animation->FindDrawable(drawableName), text, index, textName);
}

void SetChildTextAt(const ZQ::TAnimationPtr& animation, const std::wstring& text, int index,
                    const std::string& textName, unsigned drawableIndex) {
    if (!animation) return;
    SetSubstitutedText(animation->GetDrawable(drawableIndex), text, index, textName);
}

void FitAnimationToSize(float maxSize, const ZQ::TAnimationPtr& animation) {
    if (!animation) return;
    // A frame of 0 ms places the drawables, so the bounding rectangle is current.
    animation->Update(0.0f);
    ZQ::CRect rect;
    animation->GetBoundingRect(rect);
    const float width = static_cast<float>(rect.right - rect.left);
    const float height = static_cast<float>(rect.bottom - rect.top);
    // This only shrinks: an animation already within maxSize in both directions keeps its scale.
    if (!(width > maxSize || height > maxSize)) return;
    // One factor for both axes keeps the aspect ratio: a 200 x 100 box with maxSize 50 gives 0.25,
    // so it becomes 50 x 25.
    const float factor = maxSize / (width > height ? width : height);
    const ZQ::TPoint<float> scale = *animation->GetScale();
    animation->SetScaleXY(scale.x * factor, scale.y * factor);
}

ZQ::CRect GetMarkerRect(const ZQ::TAnimationPtr& animation, const std::string& drawableName) {
    if (!animation) return {};
    ZQ::TSubstitutedContainerPtr container;
    QuerySubstitutedContainer(animation->FindDrawable(drawableName), container);
    if (!container) return {};
    const ZQ::CTransform& t = container->GetTransform();
    // Each half-side is 50 times the container's scale. For example, scale 2 at (300, 200) gives
    // (200, 100, 400, 300).
    return {TruncateToInt(t.x - 50.0f * t.scaleX), TruncateToInt(t.y - 50.0f * t.scaleY),
            TruncateToInt(t.x + 50.0f * t.scaleX), TruncateToInt(t.y + 50.0f * t.scaleY)};
}

namespace {

// One axis: true when the coordinate is at the target after the step.
bool StepAxis(float target, float& current, float step) {
    // Clamping to the target means it is never passed, so the exact equality below becomes true on
    // the last step.
    if (target > current)
        current = std::min(current + step, target);
    else
        current = std::max(current - step, target);
    return current == target;
}

}  // namespace

bool MoveTowards(const ZQ::TPoint<float>& target, ZQ::TPoint<float>& current, float step) {
    // A step that is not positive would never arrive (or move away for ever).
    if (!(step > 0.0f)) {
        current = target;
        return true;
    }
    // x stays put until y arrives. Going from (0, 0) to (3, 5) with step 2, y goes 2, 4, then 5
    // with x moving to 2 in that same call; x reaches 3 on the fourth call.
    if (!StepAxis(target.y, current.y, step)) return false;
    return StepAxis(target.x, current.x, step);
}

void PlaceAndAim(const ZQ::TPoint<float>& at, const ZQ::TPoint<float>& from,
                 const ZQ::TAnimationPtr& animation) {
    if (!animation) return;
    animation->SetPosition(at);
    animation->SetAngle(std::atan2(at.y - from.y, at.x - from.x));
}

int NextPowerOfTwo(int n) {
    // The cap keeps the doubling from overflowing int. For example, n = 5 doubles 1, 2, 4, 8 and
    // returns 8.
    constexpr int kLargest = 1 << 30;
    if (n > kLargest) return kLargest;
    int power = 1;
    while (power < n)
        power <<= 1;
    return power;
}

std::string GetStageNumberText(const std::string& levelName) {
    if (levelName.size() < 6) return {};
    // "Stage3_2" gives "3" because index 6 is '_'; "Stage12_1" gives "12".
    std::string digits(1, levelName[5]);
    if (levelName.size() > 6 && levelName[6] != '_') digits += levelName[6];
    return digits;
}

bool IsTutorialUnseen(const std::string& pageName) {
    const std::vector<std::string>& shown = GetCurrentProfile().shownTutorials;
    return std::find(shown.begin(), shown.end(), pageName) == shown.end();
}

#pragma once

#include <string>

#include "framework/base/Base.h"
#include "framework/base/Geometry.h"
#include "framework/model/SceneInterfaces.h"

// Small helpers that the game application, the rounds and the screens share.

// The number rounded to no decimals, as a text stream prints it in fixed notation.
std::wstring FormatNumber(float value);
void FormatNumberTo(std::wstring& out, float value);
// "mm:ss"; minutes grow past two digits (6000 s is "100:00"). Negative times show as "00:00".
std::wstring FormatTime(int seconds);

// Narrow text is UTF-8, wide text UTF-16.
void ToWideString(const std::string& text, std::wstring& out);
// Empty when the result would need more than 256 bytes, like the fixed buffer callers rely on.
void ToNarrowString(std::string& out, const std::wstring& text);

// Removes spaces (code 32 only) at both ends; true when the length changed.
bool TrimBlanks(std::wstring& text);
// source without the first occurrence of pattern.
std::string EraseSubstring(const std::string& pattern, const std::string& source);

// The resources hold an animation of that name: "module.animation", or a bare name found in
// any module. Quiet: a miss is no error here.
bool HasResource(const std::string& name);
// One of the existing "interface.smile_<n>" names counted from 0; empty when there is none.
void GetRandomSmileName(std::string& out);

// The object's substituted-container interface, empty when the object is missing or has none.
template <class TPtr>
void QuerySubstitutedContainer(const TPtr& object, ZQ::TSubstitutedContainerPtr& out) {
    out.Reset();
    if (object) out.Assign(object.Get());
}

// Text of the text sprite textName inside the index-th animation substituted into the drawable
// found by name (or by position); every missing link leaves things as they are.
void SetChildText(const ZQ::TAnimationPtr& animation, const std::wstring& text, int index,
                  const std::string& textName, const std::string& drawableName);
void SetChildTextAt(const ZQ::TAnimationPtr& animation, const std::wstring& text, int index,
                    const std::string& textName, unsigned drawableIndex);

// Scales the animation down so that its larger side is at most maxSize.
void FitAnimationToSize(float maxSize, const ZQ::TAnimationPtr& animation);
// A 100 x 100 box around the named drawable, scaled with it; empty when there is no such drawable.
ZQ::CRect GetMarkerRect(const ZQ::TAnimationPtr& animation, const std::string& drawableName);
// One step towards target, vertical first, then horizontal; true once current is the target.
// A step of 0 or less arrives at once.
bool MoveTowards(const ZQ::TPoint<float>& target, ZQ::TPoint<float>& current, float step);
// Places the animation at `at`, turned to face away from `from`.
void PlaceAndAim(const ZQ::TPoint<float>& at, const ZQ::TPoint<float>& from,
                 const ZQ::TAnimationPtr& animation);
// The smallest power of two not below n; 1 for n <= 1, 2^30 for anything above it.
int NextPowerOfTwo(int n);

// The one or two stage digits of a "Stage<s>_<l>" level name; empty for a name too short.
std::string GetStageNumberText(const std::string& levelName);
// The current player has not been shown that tutorial page yet.
bool IsTutorialUnseen(const std::string& pageName);

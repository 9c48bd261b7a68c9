#pragma once

#include <cstdint>
#include <string>

#include "framework/base/RefCount.h"
#include "framework/scene/SceneInterfaces.h"

namespace ZQ {

// How a counter's value moves towards its target.
class IUpdateValueStrategy : public CRefCount {
public:
    // duration in seconds.
    virtual void Init(int from, int to, const float& duration) = 0;
    // dt in milliseconds.
    virtual void Update(int& value, const float& dt) = 0;
};

// A constant number of units per second, at least one unit per update.
class CLinerUpdateStrategy : public IUpdateValueStrategy {
public:
    void Init(int from, int to, const float& duration) override;
    void Update(int& value, const float& dt) override;

    int32_t GetStep() const { return m_step; }
    // The next update lands on the target: the duration was at or below zero, or so short that
    // the step would not fit.
    bool LandsAtOnce() const { return m_landAtOnce; }

private:
    int32_t m_step = 0;  // units per second; never 0 after Init
    // Kept so that a counter sped up past any representable step still lands where it should.
    bool m_landAtOnce = false;
    int32_t m_to = 0;
};

// A number that counts from start to target in a text object, playing a tick animation while it
// runs.
class CValueStatistic : public CRefCount {
public:
    CValueStatistic();
    ~CValueStatistic() override;

    // The tick animation, restarted on its track "all" whenever it has stopped mid-count.
    void SetAnimation(TAnimationPtr animation);
    // Any interface of a scene object; an object that is not a text sprite gives no text object.
    void SetTextObject(const TTextSpritePtr& textObject);
    void SetActive(bool active);
    // dt in milliseconds.
    void Update(const float& dt);
    virtual void UpdateText();

    bool IsActive() const { return m_active; }
    const TTextSpritePtr& GetTextObject() const { return m_textObject; }
    const TAnimationPtr& GetAnimation() const { return m_animation; }
    // Drops the text object and the tick animation (the owner's teardown).
    void ReleaseObjects();

    // Set by the owner, followed by m_strategy->Init(m_start, m_target, m_duration).
    THolder<IUpdateValueStrategy> m_strategy;
    int32_t m_target = 10;
    int32_t m_start = 0;
    int32_t m_current = 0;
    float m_duration = 10.0f;  // seconds
    std::wstring m_format = L"%d";

protected:
    // The text object shows text; nothing without one.
    void ShowText(const wchar_t* text);
    // At most 127 characters; a format whose text does not fit gives an empty text.
    static std::wstring Format(const std::wstring& format, int value);
    static std::wstring Format(const std::wstring& format, int first, int second);

private:
    TAnimationPtr m_animation;
    TTextSpritePtr m_textObject;
    bool m_active = false;
};

}  // namespace ZQ

// A number of seconds shown as minutes and seconds; the owner sets the format "%02d:%02d".
class CTimeValueStatistic : public ZQ::CValueStatistic {
public:
    // A negative number of seconds shows as a minus sign before the minutes and seconds of its
    // magnitude ("-02:05").
    void UpdateText() override;
};

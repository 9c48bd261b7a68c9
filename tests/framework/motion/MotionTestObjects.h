/*
 * Provides a recording animation for the motion tests. It notes each placement call and then
 * forwards it to the real CAnimationObject, so curves behave as they would with a plain animation
 * while the journal shows what was pushed and in what order.
 */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "framework/scene/AnimationObject.h"

namespace ZQ::MotionTest {

// A real animation object that also writes every placement call a curve makes into a journal.
class CRecordingAnimation : public CAnimationObject {
public:
    // A null journal records nothing, but calls are still forwarded.
    explicit CRecordingAnimation(std::vector<std::string>* journal) : m_journal(journal) {}

    void SetPosition(const TPoint<float>& p) override {
        Note("pos %g %g", p.x, p.y);
        CAnimationObject::SetPosition(p);
    }
    void SetOpacity(const float& v) override {
        Note("opacity %g", v);
        CAnimationObject::SetOpacity(v);
    }
    void SetAngle(const float& v) override {
        Note("angle %g", v);
        CAnimationObject::SetAngle(v);
    }
    void SetScaleX(const float& v) override {
        Note("scaleX %g", v);
        CAnimationObject::SetScaleX(v);
    }
    void SetScaleY(const float& v) override {
        Note("scaleY %g", v);
        CAnimationObject::SetScaleY(v);
    }
    void Destroy() override {
        if (m_journal) m_journal->push_back("destroy");
        CAnimationObject::Destroy();
    }

private:
    // Each argument is cast to double to match the %g formats; a line longer than 95 characters is
    // cut short.
    template <class... A>
    void Note(const char* format, A... args) {
        char line[96];
        std::snprintf(line, sizeof(line), format, static_cast<double>(args)...);
        if (m_journal) m_journal->push_back(line);
    }

    std::vector<std::string>* m_journal;
};

inline TAnimationPtr MakeRecordingAnimation(std::vector<std::string>* journal) {
    // The explicit cast picks the IAnimation base for TAnimationPtr::From.
    return TAnimationPtr::From(static_cast<IAnimation*>(new CRecordingAnimation(journal)));
}

}  // namespace ZQ::MotionTest

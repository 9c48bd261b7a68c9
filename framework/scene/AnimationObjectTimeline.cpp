#include "framework/model/AnimationData.h"
#include "framework/scene/AnimationObject.h"

namespace ZQ {

bool CAnimationObject::SetTrack(const char* name, int loops, bool removeWhenFinished) {
    if (!m_visible) SetVisible(true);
    THolder<INamedPart> part = (m_data && name) ? m_data->GetNamedPart(name) : THolder<INamedPart>();
    if (!part) {
        Stop();  // with the previous track's removeWhenFinished
        return false;
    }
    m_removeWhenFinished = removeWhenFinished;
    m_loops = loops != 0 ? loops : part->GetLoops();
    m_start = part->GetStart();
    m_end = part->GetEnd() - 1.0f;  // a track [s, e] plays the times s to e - 1
    m_stopped = false;
    m_current = m_start;
    return true;
}

bool CAnimationObject::Play(const char* name, int loops, bool removeWhenFinished) {
    if (!SetTrack(name, loops, removeWhenFinished)) return false;
    Refresh();
    return true;
}

void CAnimationObject::ShowFrame(const float& time) {
    const float at = time;  // may be one of our own times
    StopSounds();
    m_start = m_end = m_current = at;
    SetVisible(true);
    // The objects are updated once at that time while the animation counts as running.
    m_stopped = false;
    Refresh();
    m_stopped = true;
}

void CAnimationObject::Stop() {
    ShowFrame(m_end);
    if (m_removeWhenFinished) m_finished = true;
}

void CAnimationObject::StopLooping() {
    if (m_loops != 0) m_loops = 1;
}

void CAnimationObject::PlayFrom(const float& time) {
    m_loops = 1;
    m_start = m_current = time;
    m_stopped = false;
}

void CAnimationObject::PlayTo(const float& time) {
    m_stopped = false;
    m_end = time;
    m_loops = 1;
}

void CAnimationObject::SetDelay(const float& ms, bool hideDuringDelay) {
    const float delay = ms;
    if (delay > 0.0f) {
        Refresh();
        m_delay = delay;
        SetVisible(!hideDuringDelay);
    } else {
        m_delay = 0.0f;
    }
}

void CAnimationObject::AddHideOnFinish() {
    m_finishedDelegates.Subscribe(
        MakeDelegate<TAnimationFinishedDelegate>(this, &CAnimationObject::OnHideOnFinish));
}

void CAnimationObject::OnHideOnFinish(TAnimationPtr) {
    SetVisible(false);
}

void CAnimationObject::AdvanceTime(float step) {
    if (!(m_current == m_end)) {
        // The update that reaches the end shows the end time; the next one handles the end.
        m_current += step;
        if (m_current > m_end) m_current = m_end;
        return;
    }
    if (m_loops != -1) --m_loops;
    if (m_loops > 0 || m_loops == -1) {
        m_current = m_start;  // a new pass; the rest of the step is dropped
        return;
    }
    m_stopped = true;
    // A delegate may drop the last other reference to this animation.
    TAnimationPtr self = KeepAlive();
    FireEvent(m_finishedDelegates, Self());
    if (m_removeWhenFinished) m_finished = true;
}

bool CAnimationObject::Update(const float& dt) {
    const float frame = dt;
    TAnimationPtr keep;
    if (m_delay > 0.0f) {
        m_delay -= frame;  // real time, not scaled by the speed
        if (m_delay <= 0.0f) {
            // The delay is over: the animation shows from this frame and moves from the next.
            SetVisible(true);
            m_absolute.dirty = 0;
            m_relative.dirty = 0;
            return !m_finished;
        }
    }
    if (m_visible) {
        const float scaled = m_speed * frame;
        UpdateFromParent();
        if (!m_stopped) {
            keep = KeepAlive();
            AdvanceTime(scaled);
            UpdateObjects(frame, true);
        } else {
            // A stopped animation still updates its drawables, so that animations substituted
            // into them keep playing; its sounds rest.
            UpdateObjects(frame, false);
        }
    }
    m_absolute.dirty = 0;
    m_relative.dirty = 0;
    return !m_finished;
}

}  // namespace ZQ

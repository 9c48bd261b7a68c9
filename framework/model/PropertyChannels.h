#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/base/Geometry.h"
#include "framework/base/RefCount.h"
#include "framework/model/PropertyIds.h"
#include "framework/model/SceneColor.h"
#include "framework/model/SceneInterfaces.h"

namespace ZQ {

// Interpolation kinds of a key.
enum : int32_t {
    PARAM_KIND_HOLD = 0,
    PARAM_KIND_LINEAR = 1,
};

// One key of a property channel. For the command-substitution channel duration is instead the
// absolute time of the key on the animation's timeline.
template <class T, class TTime, int N>
struct TParam {
    T value{};
    int32_t kind = PARAM_KIND_HOLD;
    TTime duration{};
};

// A reference-counted owner of a container, so that key lists are shared, never copied.
template <class C>
class CContainerRef : public CRefCount {
public:
    C& Get() { return m_container; }
    const C& Get() const { return m_container; }

private:
    C m_container;
};

// Value of the command-substitution channel: an animation substituted into the drawable and the
// track to play on it.
struct CCommandSubst {
    TAnimationPtr animation;
    std::string name;

    bool operator==(const CCommandSubst& o) const { return animation == o.animation && name == o.name; }
};

template <class T, int N>
using TKeyList = CContainerRef<std::vector<TParam<T, float, N>>>;

using TFlipKeys = TKeyList<int32_t, PROP_FLIP>;
using TIDResourceKeys = TKeyList<int32_t, PROP_ID_RESOURCE>;
using TLayerKeys = TKeyList<int32_t, PROP_LAYER>;
using TOpaqueKeys = TKeyList<float, PROP_OPAQUE>;
using TRotateKeys = TKeyList<float, PROP_ROTATE>;
using THotspotKeys = TKeyList<TPoint<float>, PROP_HOTSPOT>;
using TOffsetKeys = TKeyList<TPoint<float>, PROP_OFFSET>;
using TScaleKeys = TKeyList<TPoint<float>, PROP_SCALE>;
using TCommandSubstKeys = TKeyList<CCommandSubst, PROP_COMMAND_SUBST_ANIMATION>;
using TActionSoundKeys = TKeyList<int32_t, PROP_ACTION_SOUND>;
using TParticleCommandKeys = TKeyList<int32_t, PROP_PARTICLE_COMMAND>;
using TColorKeys = TKeyList<CSceneColor, PROP_COLOR>;
using TBlendKeys = TKeyList<int32_t, PROP_BLEND>;
using TParamSoundKeys = TKeyList<TPoint<int32_t>, PROP_PARAM_SOUND>;

// Value type and default (the value shown before any key) of each channel that has a state.
template <int N>
struct TChannelTraits;

#define ZQ_CHANNEL_TRAITS(id, type, ...)                \
    template <>                                         \
    struct TChannelTraits<id> {                         \
        using TValue = type;                            \
        static TValue Default() { return __VA_ARGS__; } \
    }

ZQ_CHANNEL_TRAITS(PROP_ID_RESOURCE, int32_t, -1);
ZQ_CHANNEL_TRAITS(PROP_LAYER, int32_t, 0);
ZQ_CHANNEL_TRAITS(PROP_OPAQUE, float, 1.0f);
ZQ_CHANNEL_TRAITS(PROP_ROTATE, float, 0.0f);
ZQ_CHANNEL_TRAITS(PROP_HOTSPOT, TPoint<float>, TPoint<float>(0.0f, 0.0f));
ZQ_CHANNEL_TRAITS(PROP_OFFSET, TPoint<float>, TPoint<float>(0.0f, 0.0f));
ZQ_CHANNEL_TRAITS(PROP_SCALE, TPoint<float>, TPoint<float>(1.0f, 1.0f));
ZQ_CHANNEL_TRAITS(PROP_COMMAND_SUBST_ANIMATION, CCommandSubst, CCommandSubst{});
ZQ_CHANNEL_TRAITS(PROP_ACTION_SOUND, int32_t, 0);
ZQ_CHANNEL_TRAITS(PROP_PARTICLE_COMMAND, int32_t, 2);
ZQ_CHANNEL_TRAITS(PROP_COLOR, CSceneColor, CSceneColor(1.0f, 1.0f, 1.0f, 1.0f));
ZQ_CHANNEL_TRAITS(PROP_BLEND, int32_t, 0);

#undef ZQ_CHANNEL_TRAITS

namespace PropertyDetail {

// Interpolation towards the next key, per value type.
inline void Lerp(int32_t& out, const int32_t& from, const int32_t& to, float t) {
    const float v = (1.0f - t) * static_cast<float>(from) + t * static_cast<float>(to);
    // Outside the int range (or NaN from a NaN time) the conversion would be undefined.
    out = (v > -2147483648.0f && v < 2147483648.0f) ? static_cast<int32_t>(v) : from;
}
inline void Lerp(float& out, const float& from, const float& to, float t) {
    out = (1.0f - t) * from + t * to;
}
inline void Lerp(TPoint<float>& out, const TPoint<float>& from, const TPoint<float>& to, float t) {
    out.x = t * to.x + (1.0f - t) * from.x;
    out.y = t * to.y + (1.0f - t) * from.y;
}
inline void Lerp(CSceneColor& out, const CSceneColor& from, const CSceneColor& to, float t) {
    out.r = t * to.r + (1.0f - t) * from.r;
    out.g = t * to.g + (1.0f - t) * from.g;
    out.b = t * to.b + (1.0f - t) * from.b;
    out.a = t * to.a + (1.0f - t) * from.a;
}

// Exact comparison; a NaN counts as a change.
inline bool Differs(const int32_t& a, const int32_t& b) {
    return a != b;
}
inline bool Differs(const float& a, const float& b) {
    return !(a == b);
}
inline bool Differs(const TPoint<float>& a, const TPoint<float>& b) {
    return !(a.x == b.x) || !(a.y == b.y);
}
inline bool Differs(const TPoint<int32_t>& a, const TPoint<int32_t>& b) {
    return a.x != b.x || a.y != b.y;
}
inline bool Differs(const CSceneColor& a, const CSceneColor& b) {
    return !(a.r == b.r) || !(a.g == b.g) || !(a.b == b.b) || !(a.a == b.a);
}

}  // namespace PropertyDetail

// Hold strategy: the key's own value stays.
template <class TKey>
struct DoNothing {
    void Calc(TKey*, const float*) const {}
};

// Linear strategy: from the current key towards the next one (itself when it is the last).
template <class TKey>
struct DoLine {
    using TValue = decltype(TKey::value);
    TValue from{};
    TValue to{};
    float duration = 1.0f;  // the key's duration, 1 ms for a key of duration 0
    bool clamp = true;

    void Calc(TKey* current, const float* elapsed) const {
        float t = *elapsed / duration;
        if (clamp && t > 1.0f) t = 1.0f;  // no lower bound
        PropertyDetail::Lerp(current->value, from, to, t);
    }
};

// The state of one property channel inside a scene object. Readers use changed and
// current.value only; the key list is shared with the object record.
template <class T, int N>
class TPropertyState {
public:
    using TKey = TParam<T, float, N>;
    using TKeys = TKeyList<T, N>;
    static_assert(std::is_same_v<T, typename TChannelTraits<N>::TValue>, "value type of another channel");
    static constexpr bool kCommandChannel = (N == PROP_COMMAND_SUBST_ANIMATION);

    bool changed = false;
    THolder<TKeys> keys;
    int32_t index = -1;
    TKey current{TChannelTraits<N>::Default(), PARAM_KIND_HOLD, 0.0f};
    float time = 0.0f;
    float total = 0.0f;

    TPropertyState() : keys(new TKeys) {}

    void Reset() {
        index = -1;
        current = TKey{TChannelTraits<N>::Default(), PARAM_KIND_HOLD, 0.0f};
        keys = new TKeys;
        total = 0.0f;
        m_keyStart = m_keyEnd = 0.0f;
    }

    // Shares the record's key list (a null holder leaves an empty private list).
    void LoadKeys(const THolder<TKeys>& recordKeys) {
        keys = recordKeys ? recordKeys : THolder<TKeys>(new TKeys);
        UpdateTotal();
    }

    // The sum of all durations; for the command channel the time of its last key (0 without).
    void UpdateTotal() {
        m_keyStart = m_keyEnd = 0.0f;
        const auto& list = keys->Get();
        if constexpr (kCommandChannel) {
            total = list.empty() ? 0.0f : list.back().duration;
        } else {
            float sum = 0.0f;
            for (const TKey& key : list)
                sum += key.duration;
            total = sum;
        }
    }

    int32_t FindKey(const float& at, float& start, float& outTime, float& end) const {
        const auto& list = keys->Get();
        const int32_t last = static_cast<int32_t>(list.size()) - 1;
        outTime = at;
        if (at > total) {
            start = end = total;
            return last;
        }
        if constexpr (kCommandChannel) {
            int32_t found = -1;
            start = end = 0.0f;
            for (int32_t i = 0; i <= last; ++i) {
                if (list[i].duration <= at) {
                    found = i;
                } else {
                    start = end = list[i].duration;
                    break;
                }
            }
            return found;
        } else {
            float s = 0.0f;
            for (int32_t i = 0; i <= last; ++i) {
                end = s + list[i].duration;
                if (end > at) {
                    start = s;
                    return i;
                }
                s = end;
            }
            start = end = total;
            return last;
        }
    }

    void EnterKey(int32_t i, const float& start, int32_t next) {
        const auto& list = keys->Get();
        time = start;
        index = i;
        if (i < 0 || i >= static_cast<int32_t>(list.size())) {
            current = TKey{TChannelTraits<N>::Default(), PARAM_KIND_HOLD, 0.0f};
        } else {
            current = list[i];
        }
        if (current.kind == PARAM_KIND_HOLD) {
            m_strategy = EStrategy::Nothing;
        } else if (current.kind == PARAM_KIND_LINEAR) {
            m_strategy = EStrategy::Line;
            if constexpr (!kCommandChannel) {
                // A linear command key evaluates like a hold key, so it needs no copies.
                if (next < i || next >= static_cast<int32_t>(list.size())) next = i;
                m_line.from = current.value;
                m_line.to = list[next].value;
                m_line.duration = current.duration == 0.0f ? 1.0f : current.duration;
            }
        } else {
            m_strategy = EStrategy::None;
        }
    }

    // Brings current.value to the given time of the owning animation; returns changed.
    bool Evaluate(const float& at) {
        const auto& list = keys->Get();
        if (list.empty()) return false;
        float start = 0.0f, found = 0.0f, end = 0.0f;
        int32_t i;
        if (!kCommandChannel && index >= 0 && m_keyStart <= at && at < m_keyEnd) {
            // Still inside the current key: the walk would find it again (key spans are disjoint).
            i = index;
            start = m_keyStart;
        } else {
            i = FindKey(at, start, found, end);
            m_keyStart = start;
            m_keyEnd = end;
        }
        const int32_t count = static_cast<int32_t>(list.size());
        const int32_t next = i < count - 1 ? i + 1 : i;
        if constexpr (kCommandChannel) {
            const int32_t previous = index;
            changed = false;
            if (i != index) EnterKey(i, start, next);
            if (m_strategy != EStrategy::None) time = at;
            changed = index != previous;
        } else {
            const T previous = current.value;
            changed = false;
            if (i != index) EnterKey(i, start, next);
            if (m_strategy != EStrategy::None) {
                if (m_strategy == EStrategy::Line) {
                    const float elapsed = at - start;
                    m_line.Calc(&current, &elapsed);
                }
                time = at;
            }
            changed = PropertyDetail::Differs(previous, current.value);
        }
        return changed;
    }

    // True while the current key has a hold or linear strategy.
    bool HasStrategy() const { return m_strategy != EStrategy::None; }

private:
    // Chosen on entering a key and kept until the next one; values, so entering allocates nothing.
    enum class EStrategy : uint8_t { None, Nothing, Line };
    EStrategy m_strategy = EStrategy::None;
    DoLine<TKey> m_line;
    // Span of the key found by the latest lookup; empty after a reset or new keys.
    float m_keyStart = 0.0f;
    float m_keyEnd = 0.0f;
};

using TIDResourceState = TPropertyState<int32_t, PROP_ID_RESOURCE>;
using TColorState = TPropertyState<CSceneColor, PROP_COLOR>;
using TBlendState = TPropertyState<int32_t, PROP_BLEND>;
using TCommandSubstState = TPropertyState<CCommandSubst, PROP_COMMAND_SUBST_ANIMATION>;
using TActionSoundState = TPropertyState<int32_t, PROP_ACTION_SOUND>;
using TParticleCommandState = TPropertyState<int32_t, PROP_PARTICLE_COMMAND>;

}  // namespace ZQ

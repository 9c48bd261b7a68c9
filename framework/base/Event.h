#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/base/Delegate.h"

namespace ZQ {

// A list of delegates of one type, invoked in subscription order. Firing walks a snapshot, so a
// delegate may subscribe or unsubscribe during a fire: one added then waits for the next fire,
// one removed before its turn is not called (its object may be gone).
template <class TDelegate>
class TEvent {
public:
    using TDelegateHolder = THolder<TDelegate>;

    void Subscribe(const TDelegateHolder& delegate) {
        if (delegate) m_delegates.push_back(delegate);
    }
    template <class C, class M>
    void Subscribe(C* object, M method) {
        Subscribe(MakeDelegate<TDelegate>(object, method));
    }

    // Erases the first delegate equal to the given one.
    void Remove(const TDelegateHolder& delegate) {
        if (!delegate) return;
        for (auto it = m_delegates.begin(); it != m_delegates.end(); ++it) {
            if (delegate->IsEqual(*it)) {
                m_delegates.erase(it);
                return;
            }
        }
    }
    template <class C, class M>
    void Remove(C* object, M method) {
        Remove(MakeDelegate<TDelegate>(object, method));
    }

    template <class... A>
    void Fire(A&&... args) const {
        if (m_delegates.empty()) return;
        std::vector<TDelegateHolder> snapshot = m_delegates;
        for (const TDelegateHolder& delegate : snapshot) {
            if (std::find(m_delegates.begin(), m_delegates.end(), delegate) == m_delegates.end()) continue;
            delegate->Invoke(args...);
        }
    }

    void Clear() { m_delegates.clear(); }
    bool IsEmpty() const { return m_delegates.empty(); }
    size_t Size() const { return m_delegates.size(); }
    const std::vector<TDelegateHolder>& Delegates() const { return m_delegates; }

private:
    std::vector<TDelegateHolder> m_delegates;
};

template <class TDelegate>
void RemoveDelegate(TEvent<TDelegate>& event, const THolder<TDelegate>& delegate) {
    event.Remove(delegate);
}

// An event without arguments.
template <class TDelegate>
void InvokeDelegates(const TEvent<TDelegate>& event) {
    event.Fire();
}

// An event whose argument is a holder: the caller's reference keeps the object alive for the
// whole fire, and every delegate gets its own copy.
template <class TDelegate, class THolderArg>
void FireEvent(const TEvent<TDelegate>& event, const THolderArg& argument) {
    THolderArg keep = argument;
    event.Fire(keep);
}

// An event whose argument is a plain value (a character, an int).
template <class TDelegate, class TValue>
void FireEventLast(const TEvent<TDelegate>& event, TValue value) {
    event.Fire(value);
}

template <class TDelegate, class A, class B>
void FireEvent2(const TEvent<TDelegate>& event, const A& first, const B& second) {
    A keepFirst = first;
    B keepSecond = second;
    event.Fire(keepFirst, keepSecond);
}

}  // namespace ZQ

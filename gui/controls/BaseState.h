#pragma once

#include <utility>

#include "framework/base/RefCount.h"

namespace ZQ {

// One state of an owner: entered once by the owner's switch, then updated every frame while it
// is current. There is no exit: a replaced state is only released.
template <class Owner, class Arg = const float&>
class CBaseState : public CRefCount {
public:
    explicit CBaseState(int kind) : m_kind(kind) {}

    // Called before the state becomes current; false refuses the switch.
    virtual bool Enter(Owner* owner) {
        m_owner = owner;
        return true;
    }
    // True while the state stays; a state that switches its owner returns false.
    virtual bool Update(Arg) { return true; }

    int GetKind() const { return m_kind; }
    Owner* GetOwner() const { return m_owner; }

protected:
    int m_kind;
    // Not counted: the owner holds its state, not the reverse.
    Owner* m_owner = nullptr;
};

// The current state of an owner and the switch between states.
template <class Owner, class Arg = const float&>
class TStateHolder {
public:
    using TState = CBaseState<Owner, Arg>;

    // The new state is entered while the old one is still current. A handler run by Enter may
    // switch the owner itself; that later switch then stands and this one installs nothing.
    bool Switch(THolder<TState> next, Owner* owner) {
        if (!next) return false;
        const unsigned serial = m_serial;
        if (!next->Enter(owner)) return false;
        if (serial != m_serial) return false;
        ++m_serial;
        THolder<TState> old = std::move(m_current);
        m_current = std::move(next);
        return true;
    }

    // The running state is held for the whole update, so a switch from inside it cannot free it.
    bool Update(Arg arg) {
        THolder<TState> running = m_current;
        return running ? running->Update(arg) : true;
    }

    TState* Get() const { return m_current.Get(); }
    void Reset() { m_current.Reset(); }

private:
    THolder<TState> m_current;
    unsigned m_serial = 0;
};

}  // namespace ZQ

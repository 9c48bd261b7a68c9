#pragma once

#include "framework/base/RefCount.h"

namespace ZQ {

// A reference-counted callback taking A... and returning R.
template <class R, class... A>
class IDelegate : public CRefCount {
public:
    virtual R Invoke(A... args) = 0;
    // True when other is bound to the same object and the same member function.
    virtual bool IsEqual(THolder<IDelegate> other) = 0;
    virtual void* GetObject() = 0;
    virtual const void* GetMethod() = 0;
    virtual int GetMethodSize() = 0;
};

template <class R>
using IDelegate0 = IDelegate<R>;
template <class R, class A>
using IDelegate1 = IDelegate<R, A>;
template <class R, class A, class B>
using IDelegate2 = IDelegate<R, A, B>;
template <class R, class A, class B, class C>
using IDelegate3 = IDelegate<R, A, B, C>;

// A delegate bound to an object and one of its member functions. The member function may take
// its arguments in any form the delegate's arguments convert to (a const reference, say).
template <class C, class M, class R, class... A>
class CMethodDelegate : public IDelegate<R, A...> {
public:
    CMethodDelegate(C* object, M method) : m_object(object), m_method(method) {}

    R Invoke(A... args) override { return (m_object->*m_method)(args...); }

    bool IsEqual(THolder<IDelegate<R, A...>> other) override {
        // Same class and member-function type is required for the pointers to be comparable.
        auto* same = dynamic_cast<CMethodDelegate*>(other.Get());
        return same && same->m_object == m_object && same->m_method == m_method;
    }
    void* GetObject() override { return static_cast<void*>(m_object); }
    const void* GetMethod() override { return &m_method; }
    int GetMethodSize() override { return static_cast<int>(sizeof(m_method)); }

private:
    C* m_object;
    M m_method;
};

template <class C, class R, class M = R (C::*)()>
using CMethodDelegate0 = CMethodDelegate<C, M, R>;
template <class C, class R, class A, class M = R (C::*)(A)>
using CMethodDelegate1 = CMethodDelegate<C, M, R, A>;
template <class C, class R, class A, class B, class M = R (C::*)(A, B)>
using CMethodDelegate2 = CMethodDelegate<C, M, R, A, B>;
template <class C, class R, class A, class B, class D, class M = R (C::*)(A, B, D)>
using CMethodDelegate3 = CMethodDelegate<C, M, R, A, B, D>;

// A delegate of type TDelegate (an IDelegate<R, A...>) bound to object->method.
template <class TDelegate, class C, class M>
THolder<TDelegate> MakeDelegate(C* object, M method);

namespace detail {
// The class that declares the member function M points to.
template <class M>
struct TMemberClass;
template <class C, class F>
struct TMemberClass<F C::*> {
    using TClass = C;
};

template <class TDelegate>
struct TDelegateTraits;
template <class R, class... A>
struct TDelegateTraits<IDelegate<R, A...>> {
    // Bound to the class that declares the member function, through the object's part of that
    // class: a delegate made through a derived-class pointer then equals one made through a base
    // pointer to the same object, so removing it finds the subscription.
    template <class C, class M>
    static THolder<IDelegate<R, A...>> Make(C* object, M method) {
        using TClass = typename TMemberClass<M>::TClass;
        return THolder<IDelegate<R, A...>>(
            new CMethodDelegate<TClass, M, R, A...>(static_cast<TClass*>(object), method));
    }
};
}  // namespace detail

template <class TDelegate, class C, class M>
THolder<TDelegate> MakeDelegate(C* object, M method) {
    return detail::TDelegateTraits<TDelegate>::Make(object, method);
}

// A delegate whose type follows from the member function: MakeMethodDelegate(this, &CFoo::OnBar).
template <class C, class R, class... A>
THolder<IDelegate<R, A...>> MakeMethodDelegate(C* object, R (C::*method)(A...)) {
    return THolder<IDelegate<R, A...>>(new CMethodDelegate<C, R (C::*)(A...), R, A...>(object, method));
}

}  // namespace ZQ

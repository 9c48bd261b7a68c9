#pragma once

#include <cstdint>
#include <utility>

namespace ZQ {

// Base of every framework and game object. A new object starts at count 0: the first holder
// that takes it adds the first reference. Everything runs on one thread, so the count is plain.
class CRefCount {
public:
    CRefCount() = default;
    CRefCount(const CRefCount&) : m_refCount(0) {}
    CRefCount& operator=(const CRefCount&) { return *this; }
    virtual ~CRefCount() = default;

    virtual int AddRef() { return ++m_refCount; }
    virtual int Release() {
        if (m_refCount == 1) {
            m_refCount = 0;
            delete this;
            return 0;
        }
        return --m_refCount;
    }

    int GetRefCount() const { return m_refCount; }

private:
    int32_t m_refCount = 0;
};

// Intrusive smart pointer over a CRefCount-derived T; may be empty.
template <class T>
class THolder {
public:
    THolder() = default;
    THolder(std::nullptr_t) {}
    THolder(T* object) : m_ptr(object) {
        if (m_ptr) m_ptr->AddRef();
    }
    THolder(const THolder& other) : THolder(other.m_ptr) {}
    THolder(THolder&& other) noexcept : m_ptr(other.m_ptr) { other.m_ptr = nullptr; }
    template <class U>
    THolder(const THolder<U>& other) : THolder(other.Get()) {}
    ~THolder() { Reset(); }

    // The new reference is added before the old one is released, so self-assignment is safe.
    THolder& operator=(T* object) {
        if (object) object->AddRef();
        T* old = m_ptr;
        m_ptr = object;
        if (old) old->Release();
        return *this;
    }
    THolder& operator=(const THolder& other) { return *this = other.m_ptr; }
    THolder& operator=(THolder&& other) noexcept {
        if (this != &other) {
            T* old = m_ptr;
            m_ptr = other.m_ptr;
            other.m_ptr = nullptr;
            if (old) old->Release();
        }
        return *this;
    }
    template <class U>
    THolder& operator=(const THolder<U>& other) {
        return *this = other.Get();
    }

    void Reset() {
        T* old = m_ptr;
        m_ptr = nullptr;
        if (old) old->Release();
    }

    T* Get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool IsEmpty() const { return m_ptr == nullptr; }

    friend bool operator==(const THolder& a, const THolder& b) { return a.m_ptr == b.m_ptr; }
    friend bool operator==(const THolder& a, std::nullptr_t) { return a.m_ptr == nullptr; }
    friend bool operator==(const THolder& a, const T* b) { return a.m_ptr == b; }

private:
    T* m_ptr = nullptr;
};

// Holder of a freshly made object: THolder<CFoo> foo = MakeHolder<CFoo>(args...).
template <class T, class... Args>
THolder<T> MakeHolder(Args&&... args) {
    return THolder<T>(new T(std::forward<Args>(args)...));
}

}  // namespace ZQ

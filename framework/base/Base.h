#pragma once

#include <cstddef>

namespace ZQ {

enum {
    IID_BASE = 0,
    IID_OBJECT_ANIMATION = 1,
    IID_SOUND = 2,
    IID_DRAWABLE = 3,
    IID_SUBSTITUTED_CONTAINER = 4,
    IID_SPRITE = 5,
    IID_TEXT_SPRITE = 6,
    IID_ANIMATION = 7,
    IID_PARTICLE = 13,
};

// Root of the scene runtime's interfaces; a virtual base of each, so an object implementing
// several has one IBase and one reference count.
class IBase {
public:
    virtual int AddRef() = 0;
    virtual int Release() = 0;
    // Stores the requested interface of this object with a reference added, or null and false.
    virtual bool QueryInterface(const int& iid, void** out) = 0;

protected:
    virtual ~IBase() = default;
};

// Smart pointer to interface I of an object, filled by asking any other interface of it for iid.
template <class I, int iid>
class TSmartIPtr {
public:
    static constexpr int kIid = iid;

    TSmartIPtr() = default;
    TSmartIPtr(std::nullptr_t) {}
    // Takes the interface pointer directly, adding a reference.
    explicit TSmartIPtr(I* ptr) : m_ptr(ptr) {
        if (m_ptr) AsBase(m_ptr)->AddRef();
    }
    TSmartIPtr(const TSmartIPtr& other) : TSmartIPtr(other.m_ptr) {}
    TSmartIPtr(TSmartIPtr&& other) noexcept : m_ptr(other.m_ptr) { other.m_ptr = nullptr; }
    template <class J, int jid>
    TSmartIPtr(const TSmartIPtr<J, jid>& other) {
        Query(other.Get());
    }
    ~TSmartIPtr() { Reset(); }

    TSmartIPtr& operator=(const TSmartIPtr& other) {
        if (this != &other) {
            I* old = m_ptr;
            m_ptr = other.m_ptr;
            if (m_ptr) AsBase(m_ptr)->AddRef();
            if (old) AsBase(old)->Release();
        }
        return *this;
    }
    TSmartIPtr& operator=(TSmartIPtr&& other) noexcept {
        if (this != &other) {
            I* old = m_ptr;
            m_ptr = other.m_ptr;
            other.m_ptr = nullptr;
            if (old) AsBase(old)->Release();
        }
        return *this;
    }
    template <class J, int jid>
    TSmartIPtr& operator=(const TSmartIPtr<J, jid>& other) {
        return Assign(other.Get());
    }

    // Fills from any interface of an object: queries it for iid (null when it has none).
    template <class J>
    TSmartIPtr& Assign(J* source) {
        I* old = m_ptr;
        m_ptr = nullptr;
        Query(source);
        if (old) AsBase(old)->Release();
        return *this;
    }
    template <class J>
    static TSmartIPtr From(J* source) {
        TSmartIPtr result;
        result.Query(source);
        return result;
    }

    void Reset() {
        I* old = m_ptr;
        m_ptr = nullptr;
        if (old) AsBase(old)->Release();
    }

    I* Get() const { return m_ptr; }
    I* operator->() const { return m_ptr; }
    I& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool IsEmpty() const { return m_ptr == nullptr; }

    friend bool operator==(const TSmartIPtr& a, const TSmartIPtr& b) { return a.m_ptr == b.m_ptr; }
    friend bool operator==(const TSmartIPtr& a, std::nullptr_t) { return a.m_ptr == nullptr; }

private:
    static IBase* AsBase(I* ptr) { return static_cast<IBase*>(ptr); }

    template <class J>
    void Query(J* source) {
        if (!source) return;
        void* out = nullptr;
        int id = iid;
        if (static_cast<IBase*>(source)->QueryInterface(id, &out)) m_ptr = static_cast<I*>(out);
    }

    I* m_ptr = nullptr;
};

}  // namespace ZQ

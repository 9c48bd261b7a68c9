#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/hge/Hge.h"

namespace ZQ::HGENS {

// One reference to the engine for the lifetime of a scope or an object; the engine's log, pack
// and texture memory work before the window exists, so resources need nothing more.
class CEngineRef {
public:
    CEngineRef() : m_hge(hgeCreate(HGE_VERSION)) {}
    ~CEngineRef() {
        if (m_hge) m_hge->Release();
    }
    CEngineRef(const CEngineRef&) = delete;
    CEngineRef& operator=(const CEngineRef&) = delete;

    HGE* operator->() const { return m_hge; }
    HGE* Get() const { return m_hge; }

private:
    HGE* m_hge;
};

// The bytes of one file from the engine's loader (the attached packs, then the game folder),
// given back to the engine when the handle goes. Empty when there is no such file.
class CResourceBytes {
public:
    CResourceBytes() = default;
    explicit CResourceBytes(const std::string& name) : m_hge(hgeCreate(HGE_VERSION)) {
        if (m_hge) m_data = m_hge->Resource_Load(name.c_str(), &m_size);
        if (!m_data) Reset();
    }
    CResourceBytes(CResourceBytes&& other) noexcept
        : m_hge(std::exchange(other.m_hge, nullptr)),
          m_data(std::exchange(other.m_data, nullptr)),
          m_size(std::exchange(other.m_size, 0)) {}
    CResourceBytes& operator=(CResourceBytes&& other) noexcept {
        if (this != &other) {
            Reset();
            m_hge = std::exchange(other.m_hge, nullptr);
            m_data = std::exchange(other.m_data, nullptr);
            m_size = std::exchange(other.m_size, 0);
        }
        return *this;
    }
    CResourceBytes(const CResourceBytes&) = delete;
    CResourceBytes& operator=(const CResourceBytes&) = delete;
    ~CResourceBytes() { Reset(); }

    explicit operator bool() const { return m_data != nullptr; }
    const uint8_t* Data() const { return static_cast<const uint8_t*>(m_data); }
    size_t Size() const { return m_size; }
    std::string_view View() const { return {static_cast<const char*>(m_data), m_size}; }

    void Reset() {
        if (m_data) m_hge->Resource_Free(m_data);
        if (m_hge) m_hge->Release();
        m_hge = nullptr;
        m_data = nullptr;
        m_size = 0;
    }

private:
    HGE* m_hge = nullptr;
    void* m_data = nullptr;
    uint32_t m_size = 0;
};

}  // namespace ZQ::HGENS

#pragma once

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

}  // namespace ZQ::HGENS

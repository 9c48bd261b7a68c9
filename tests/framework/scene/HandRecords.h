/*
 * CHandRecords writes animation records into the module "hand" of the resource, for cases the
 * sample pack lacks. Animation registers a record with an "all" track. Track, Object and Clipping
 * then append tracks and object records to it, and the free Key appends one key to a key list. The
 * destructor empties the module "hand", so it must run while the resource is still loaded; the
 * fixtures release it before CPackTest::TearDown.
 */
#pragma once

#include <string>
#include <utility>

#include "framework/model/AnimationData.h"
#include "framework/model/ObjectData.h"
#include "framework/resource/Resource.h"

namespace ZQ::SceneTest {

// Records written by a test where the sample pack has no case for it, declared in the module
// "hand" of the resource manager so that substitution and CreateAnimation find them.
class CHandRecords {
public:
    explicit CHandRecords(THolder<HGENS::CResource> resource) : m_resource(std::move(resource)) {}
    ~CHandRecords() {
        // If the module was never selected, there is nothing to clear.
        if (HGENS::CModule* module = m_resource->FindModule("hand")) module->Get().clear();
    }

    THolder<HGENS::CAnimationData> Animation(const std::string& name, float end = 1000.0f, int loops = 0) {
        THolder<HGENS::CAnimationData> data(new HGENS::CAnimationData(name));
        // Each animation made here gets the track "all" from 0 to end, with the given loop count.
        data->AddNamedPart(THolder<INamedPart>(new HGENS::CNamedPart("all", 0.0f, end, loops)));
        // Stored by name, so a later record with the same name replaces this one.
        m_resource->SelectModule("hand").Get()[name] = data;
        return data;
    }

    static void Track(const THolder<HGENS::CAnimationData>& data, const std::string& name, float start,
                      float end, int loops) {
        data->AddNamedPart(THolder<INamedPart>(new HGENS::CNamedPart(name, start, end, loops)));
    }

    template <class TRecord>
    static THolder<TRecord> Object(const THolder<HGENS::CAnimationData>& data, const std::string& name) {
        THolder<TRecord> record(new TRecord(name));
        // The record is added first and then returned, so the test writes its keys afterwards.
        data->AddObjectData(record);
        return record;
    }

    static THolder<HGENS::CClippingObjectData> Clipping(const THolder<HGENS::CAnimationData>& data) {
        THolder<HGENS::CClippingObjectData> record(new HGENS::CClippingObjectData);
        data->AddObjectData(record);
        return record;
    }

private:
    THolder<HGENS::CResource> m_resource;
};

template <class TList, class TValue>
void Key(const THolder<TList>& list, const TValue& value, int kind, float duration) {
    // Each key is value, kind and duration, in that order, and keys keep the order of the calls.
    list->Get().push_back({value, kind, duration});
}

}  // namespace ZQ::SceneTest

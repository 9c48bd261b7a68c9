/*
 * Maps a property channel number to its display name through a table indexed by the PROP_ values,
 * giving null for numbers outside it.
 */
#include "framework/model/PropertyIds.h"

namespace ZQ {

const char* GetPropertyName(int id) {
    static const char* const kNames[PROP_COUNT] = {
        "Flip",        "IDResource",      "Layer", "Opaque", "Rotate",
        "Hotspot",     "Offset",          "Skew",  "Scale",  "CommandSubstAnimation",
        "ActionSound", "ParticleCommand", "Color", "Blend",  "ParamSound",
    };
    return id >= 0 && id < PROP_COUNT ? kNames[id] : nullptr;
}

}  // namespace ZQ

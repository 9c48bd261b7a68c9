#pragma once

namespace ZQ {

// Property channel numbers. The number is also the third template argument of a channel's key
// type, so every channel has its own key type even where the value types agree.
enum {
    PROP_FLIP = 0,
    PROP_ID_RESOURCE = 1,
    PROP_LAYER = 2,
    PROP_OPAQUE = 3,
    PROP_ROTATE = 4,
    PROP_HOTSPOT = 5,
    PROP_OFFSET = 6,
    PROP_SKEW = 7,
    PROP_SCALE = 8,
    PROP_COMMAND_SUBST_ANIMATION = 9,
    PROP_ACTION_SOUND = 10,
    PROP_PARTICLE_COMMAND = 11,
    PROP_COLOR = 12,
    PROP_BLEND = 13,
    PROP_PARAM_SOUND = 14,
    PROP_COUNT = 15,
};

// The channel's name ("Offset", "Color", ...); null for a number outside 0..14.
const char* GetPropertyName(int id);

template <class T, int N>
class TPropertyState;

}  // namespace ZQ

#pragma once

#include "platform/hge/HgeColor.h"

namespace ZQ {

// Value of the Color channel: the engine kit's colour, four floats in 0..1 built from or packed
// into 32-bit ARGB and compared component by component.
using CSceneColor = hgeColor;

}  // namespace ZQ

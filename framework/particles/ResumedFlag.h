#pragma once

namespace ZQ {

// False while the window is suspended; particle systems draw nothing then. The screen manager
// owns and switches it.
extern bool ResumedFlag;

}  // namespace ZQ

#include "framework/particles/ResumedFlag.h"

namespace ZQ {

bool ResumedFlag = true;

}  // namespace ZQ

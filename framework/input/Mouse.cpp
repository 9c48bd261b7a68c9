#include "framework/input/Mouse.h"

namespace ZQ {

// Makes the mouse state on first call and hands out holders to it.
THolder<CMouse> CMouse::Instance() {
    static THolder<CMouse> instance(new CMouse);
    return instance;
}

THolder<CMouse> GetMouse() {
    return CMouse::Instance();
}

}  // namespace ZQ

#pragma once

namespace ZQ {

// Counts the live objects of the scene runtime (animations, scene objects, scenes, modifiers)
// so that tests can prove that tearing a scene down frees everything its cycles held.
class CLiveObjectCounter {
public:
    CLiveObjectCounter() { ++s_count; }
    CLiveObjectCounter(const CLiveObjectCounter&) { ++s_count; }
    CLiveObjectCounter& operator=(const CLiveObjectCounter&) { return *this; }
    ~CLiveObjectCounter() { --s_count; }

    static int Count() { return s_count; }

private:
    static inline int s_count = 0;
};

}  // namespace ZQ

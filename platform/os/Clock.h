#pragma once

namespace ZQ::Platform {

// Seconds on a monotonic clock with an arbitrary origin, for measuring real time spans.
double MonotonicSeconds();

// Blocks the calling thread for about that long.
void SleepSeconds(double seconds);

}  // namespace ZQ::Platform

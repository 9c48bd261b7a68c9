/*
 * Reads the standard steady clock as fractional seconds and sleeps the calling thread for a span
 * given in seconds.
 */
#include "platform/os/Clock.h"

#include <chrono>
#include <thread>

namespace ZQ::Platform {

double MonotonicSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double seconds) {
    // A zero or negative span returns at once without sleeping.
    if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace ZQ::Platform

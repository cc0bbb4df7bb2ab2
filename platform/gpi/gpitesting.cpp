/*
 * One thread-local pending failure per call kind, indexed by Call: failCall arms a slot, and
 * injectedFailure lets its count of calls pass, then fires once, records the error and disarms.
 */
#include "platform/gpi/gpitesting.h"

#include "platform/gpi/gpiobjects.h"

namespace {
struct Pending {
    bool armed = false;
    unsigned long after = 0;
    ERRORID error = 0;
};
constexpr int kCalls = 2;
thread_local Pending pending[kCalls];
} // namespace

namespace platform::gpitesting {

void failCall(Call call, ERRORID error, unsigned long after) {
    pending[static_cast<int>(call)] = {true, after, error};
}

void clearFailures() {
    for (Pending& p : pending)
        p = {};
}

} // namespace platform::gpitesting

bool platform::injectedFailure(gpitesting::Call call) {
    Pending& p = pending[static_cast<int>(call)];
    if (!p.armed)
        return false;
    // With after 2, two calls pass and the third fails.
    if (p.after > 0) {
        --p.after;
        return false;
    }
    p.armed = false;
    setLastError(p.error);
    return true;
}

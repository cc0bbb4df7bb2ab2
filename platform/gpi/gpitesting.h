#pragma once
// Lets a test make a graphics call fail, so that the program's failure paths
// can be driven. Affects the calling thread only.

#include "platform/base/ithread.h"

namespace platform::gpitesting {

enum class Call { createBitmap, queryBitmapBits };

// After `after` more successful calls of this kind on the calling thread,
// the next one fails with error; once. A later request replaces an earlier
// one for the same call.
void failCall(Call call, ERRORID error, unsigned long after = 0);
// Forgets every pending failure of the calling thread.
void clearFailures();

} // namespace platform::gpitesting

#pragma once
// The platform's few worker threads, which split the rows of large image
// operations between them. The caller works on its own job too, and the bands
// are small and taken one at a time, so that a worker the scheduler keeps
// waiting holds up at most the band it has begun.

#include <cstddef>
#include <type_traits>

namespace platform {

using BandWork = void (*)(void* context, std::size_t first, std::size_t end);

// Runs work over [0, count) in bands of at least `grain` items and returns
// when every band is done; a count of no more than `grain` runs on the
// calling thread alone. Bands run in any order and at the same time, so each
// must write only its own part. The first exception a band throws is thrown
// here once the other bands have ended.
void forEachBand(std::size_t count, std::size_t grain, BandWork work, void* context);

template <class Work> void forEachBand(std::size_t count, std::size_t grain, Work&& work) {
    using W = std::remove_reference_t<Work>;
    forEachBand(
        count, grain,
        [](void* context, std::size_t first, std::size_t end) {
            (*static_cast<W*>(context))(first, end);
        },
        const_cast<void*>(static_cast<const void*>(&work)));
}

// How many threads share a job at most, the caller included.
unsigned bandThreads();

} // namespace platform

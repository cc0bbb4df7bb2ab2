/*
 * Runs a function over index bands on a process-wide pool of worker threads started on first use.
 * forEachBand sizes the bands and passes a Job on its own stack to Workers::run, which lists it,
 * wakes the workers and works on it too; every thread claims bands by incrementing the job's
 * atomic counter. The mutex guards the job list, each job's helper count and first error, and run
 * returns only once no helper holds the job.
 */
#include "platform/base/bandworkers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Memory bandwidth, not the number of cores, limits these jobs: beyond four
// threads they gain little and take the machine from everyone else.
constexpr unsigned kMaxWorkers = 3;
// Many small bands even out threads that the scheduler serves unevenly.
constexpr std::size_t kBandsPerThread = 8;

struct Job {
    Job(BandWork w, void* c, std::size_t n, std::size_t size)
        : work(w), context(c), count(n), bandSize(size), bands((n + size - 1) / size) {}
    BandWork work;
    void* context;
    std::size_t count;
    std::size_t bandSize;
    std::size_t bands;
    std::atomic<std::size_t> next{0};
    // Under the pool's lock:
    unsigned helpers = 0;
    std::exception_ptr error;

    bool open() const { return next.load(std::memory_order_relaxed) < bands; }
};

class Workers {
public:
    Workers() {
        // hardware_concurrency may report 0, hence the floor of 1; a single core starts no
        // workers, so threadCount is 1 and jobs run on their callers.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const unsigned n = std::min(kMaxWorkers, cores - 1);
        for (unsigned i = 0; i < n; ++i)
            threads.emplace_back([this] { serve(); });
    }
    ~Workers() {
        {
            std::lock_guard guard(lock);
            stopping = true;
        }
        wake.notify_all();
        for (std::thread& t : threads)
            t.join();
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    unsigned threadCount() const { return static_cast<unsigned>(threads.size()) + 1; }

    void run(Job& job) {
        {
            std::lock_guard guard(lock);
            jobs.push_back(&job);
        }
        wake.notify_all();
        work(job);
        std::unique_lock guard(lock);
        // Erasing under the lock stops new helpers from joining, and the wait keeps the stack-held
        // job alive until those that joined have left.
        std::erase(jobs, &job);
        finished.wait(guard, [&] { return job.helpers == 0; });
        if (job.error)
            std::rethrow_exception(job.error);
    }

private:
    // Takes bands until none is left; an exception stops the job.
    void work(Job& job) {
        for (;;) {
            // Relaxed order suffices: the counter only hands out distinct bands, and results reach
            // the caller through the lock taken around the helper count.
            const std::size_t band = job.next.fetch_add(1, std::memory_order_relaxed);
            if (band >= job.bands)
                return;
            const std::size_t first = band * job.bandSize;
            try {
                job.work(job.context, first, std::min(job.count, first + job.bandSize));
            } catch (...) {
                // Moving next to the end makes every later claim fail, so no band starts after one
                // has thrown.
                job.next.store(job.bands, std::memory_order_relaxed);
                std::lock_guard guard(lock);
                if (!job.error)
                    job.error = std::current_exception();
                return;
            }
        }
    }

    void serve() {
        std::unique_lock guard(lock);
        for (;;) {
            Job* job = nullptr;
            wake.wait(guard, [&] {
                if (stopping)
                    return true;
                auto open =
                    std::find_if(jobs.begin(), jobs.end(), [](Job* j) { return j->open(); });
                job = open == jobs.end() ? nullptr : *open;
                return job != nullptr;
            });
            if (!job)
                return;
            // Counted in the same locked step that found the job, so run's erase and wait cannot
            // miss this helper.
            ++job->helpers;
            guard.unlock();
            work(*job);
            guard.lock();
            if (--job->helpers == 0)
                finished.notify_all();
        }
    }

    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable finished;
    std::vector<Job*> jobs;
    bool stopping = false;
    std::vector<std::thread> threads;
};

Workers& workers() {
    // The pool lives until static destruction, where its destructor stops and joins the threads.
    static Workers pool;
    return pool;
}

} // namespace

unsigned bandThreads() {
    return workers().threadCount();
}

void forEachBand(std::size_t count, std::size_t grain, BandWork work, void* context) {
    if (count == 0)
        return;
    grain = std::max<std::size_t>(grain, 1);
    if (count <= grain) {
        work(context, 0, count);
        return;
    }
    Workers& pool = workers();
    const std::size_t most = std::size_t(pool.threadCount()) * kBandsPerThread;
    const std::size_t wanted = std::min((count + grain - 1) / grain, most);
    // With threadCount 4 and grain 16, 1000 items give wanted = min(63, 32) = 32, a band size of
    // 32 and 32 bands, the last covering 992 to 1000.
    Job job(work, context, count, (count + wanted - 1) / wanted);
    if (job.bands == 1 || pool.threadCount() == 1) {
        work(context, 0, count);
        return;
    }
    pool.run(job);
}

} // namespace platform

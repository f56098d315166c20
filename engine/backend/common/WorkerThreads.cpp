#include "engine/backend/common/WorkerThreads.h"

#include <SDL.h>

#include <algorithm>

namespace reef {

WorkerThreads& WorkerThreads::shared() {
    static WorkerThreads workers;
    return workers;
}

WorkerThreads::~WorkerThreads() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& thread : threads) thread.join();
}

namespace {

// A web page built without threads has none to start; there, work is done by whoever asks for
// its result, when they ask.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool THREADS_AT_HAND = false;
#else
constexpr bool THREADS_AT_HAND = true;
#endif

}  // namespace

void WorkerThreads::post(std::function<void()> job, Urgency urgency) {
    if (!THREADS_AT_HAND) return;
    {
        std::lock_guard<std::mutex> lock(mutex);
        (urgency == Urgency::SOON ? soon : whenIdle).push_back(std::move(job));
        // The threads start with the first piece of work: most programs never post any.
        if (threads.empty()) {
            // SDL fills in what the processor can do the first time anyone asks, without a lock;
            // two workers asking first at once can leave it without SSE2 for good, and every
            // sound then fails to convert. One question here (any fills the whole table) comes
            // before any worker exists.
            SDL_HasSSE2();
            const unsigned others = std::max(1u, std::thread::hardware_concurrency()) - 1;
            for (unsigned i = 0; i < std::clamp(others, 1u, MOST_THREADS); ++i)
                threads.emplace_back([this] { serve(); });
        }
    }
    wake.notify_one();
}

void WorkerThreads::serve() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !soon.empty() || !whenIdle.empty(); });
            // Work still queued at the end of the process is left undone: nobody waits for it.
            if (stopping) break;
            std::deque<std::function<void()>>& queue = soon.empty() ? whenIdle : soon;
            job = std::move(queue.front());
            queue.pop_front();
        }
        job();
    }
    // SDL keeps per-thread data (its error text) that only SDL's own threads free as they end.
    SDL_TLSCleanup();
}

}  // namespace reef

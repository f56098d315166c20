#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace reef {

// A few threads shared by the process for work the main thread will want a little later:
// decoding the pictures of the screen being made, or the sounds. The main thread never waits
// for a queue: asking for a result that no thread has started yet does the work right there.
class WorkerThreads {
public:
    // What the next screen needs goes before what may wait until the player does something.
    enum class Urgency { SOON, WHEN_IDLE };

    // One piece of work and its result, done once, by a worker or by whoever asks first.
    template <class Result>
    class Task {
    public:
        Task() = default;

        bool valid() const { return state != nullptr; }
        // The result, once: done now on this thread if no worker has begun it, else waited for.
        Result get() {
            state->runUnlessTaken();
            return state->result.get();
        }
        // Makes sure the work is never begun; false when it already has been (get() then
        // waits for its result).
        bool cancel() { return !state->claimed.exchange(true); }

    private:
        friend class WorkerThreads;
        struct State {
            explicit State(std::function<Result()> job)
                : work(std::move(job)), result(done.get_future()) {}
            void runUnlessTaken() {
                if (!claimed.exchange(true)) done.set_value(work());
            }
            std::function<Result()> work;
            std::atomic<bool> claimed{false};
            std::promise<Result> done;
            std::future<Result> result;
        };
        std::shared_ptr<State> state;
    };

    static WorkerThreads& shared();
    ~WorkerThreads();

    template <class Result>
    Task<Result> run(std::function<Result()> work, Urgency urgency) {
        Task<Result> task;
        task.state = std::make_shared<typename Task<Result>::State>(std::move(work));
        post([state = task.state] { state->runUnlessTaken(); }, urgency);
        return task;
    }

    static constexpr unsigned MOST_THREADS = 4;

private:
    WorkerThreads() = default;
    void post(std::function<void()> job, Urgency urgency);
    void serve();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> soon;
    std::deque<std::function<void()>> whenIdle;
    std::vector<std::thread> threads;
    bool stopping = false;
};

}  // namespace reef

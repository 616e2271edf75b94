#pragma once
// The pool that runs task commands off the main thread. It grows when every
// thread is busy (a folder picker or a drag may wait without end) and a
// thread that has been idle for a while ends.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace tl {

class BlockingPool {
public:
    explicit BlockingPool(std::size_t max_threads = 64,
                          std::chrono::milliseconds idle = std::chrono::seconds(10));
    BlockingPool(const BlockingPool&) = delete;
    BlockingPool& operator=(const BlockingPool&) = delete;
    // Threads are detached and hold the shared state, so the pool may go
    // away while work still runs.
    ~BlockingPool();

    void post(std::function<void()> job);
    std::size_t threads() const;

    struct State;

private:
    std::shared_ptr<State> s_;
};

// The process's pool, created on first use.
BlockingPool& blocking_pool();

}  // namespace tl

/*
 * Runs posted jobs on detached threads that start on demand and end after a time without work.
 * Posting queues a job under the mutex, then either starts a worker or wakes a waiting one; a
 * worker takes jobs from the front and runs them with the mutex released. The counts of threads
 * and idle workers change only under that mutex, so the choice between starting and waking sees a
 * consistent state.
 */
#include "runtime.hpp"

#include <cstdio>
#include <exception>
#include <thread>

namespace tl {

struct BlockingPool::State {
    std::mutex mu;
    std::condition_variable cv;
    std::deque<std::function<void()>> jobs;
    std::size_t threads = 0;
    std::size_t idle = 0;
    std::size_t max_threads;
    std::chrono::milliseconds idle_for;
    bool stopping = false;
};

namespace {

void worker(std::shared_ptr<BlockingPool::State> s) {
    std::unique_lock lk(s->mu);
    for (;;) {
        ++s->idle;
        bool got = s->cv.wait_for(lk, s->idle_for, [&] { return !s->jobs.empty() || s->stopping; });
        --s->idle;
        // Jobs still queued at stop are run first, because a worker leaves only once it finds the
        // queue empty.
        if (!got || s->jobs.empty()) {
            --s->threads;
            return;
        }
        auto job = std::move(s->jobs.front());
        s->jobs.pop_front();
        // Released so that the job can itself post and other workers can go on.
        lk.unlock();
        // An exception that left a detached thread would end the process.
        try {
            job();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tallora: a background job failed: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "tallora: a background job failed\n");
        }
        lk.lock();
    }
}

}  // namespace

BlockingPool::BlockingPool(std::size_t max_threads, std::chrono::milliseconds idle)
    : s_(std::make_shared<State>()) {
    s_->max_threads = max_threads ? max_threads : 1;
    s_->idle_for = idle;
}

BlockingPool::~BlockingPool() {
    std::lock_guard lk(s_->mu);
    s_->stopping = true;
    s_->cv.notify_all();
}

void BlockingPool::post(std::function<void()> job) {
    std::lock_guard lk(s_->mu);
    s_->jobs.push_back(std::move(job));
    // A job is never stuck behind a long wait while there is room for a thread.
    if (s_->idle < s_->jobs.size() && s_->threads < s_->max_threads) {
        // Counted here, not in the worker, so the next post already sees this thread against the
        // limit.
        ++s_->threads;
        std::thread(worker, s_).detach();
    } else {
        s_->cv.notify_one();
    }
}

std::size_t BlockingPool::threads() const {
    std::lock_guard lk(s_->mu);
    return s_->threads;
}

BlockingPool& blocking_pool() {
    static BlockingPool* pool = new BlockingPool();  // lives until the process ends
    return *pool;
}

}  // namespace tl

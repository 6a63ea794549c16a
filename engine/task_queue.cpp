// Thread-safe render-thread work queue (see task_queue.h).
#include "engine/task_queue.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {
// Collects callbacks under a mutex and runs them in posting order when the queue is drained.
std::mutex g_mutex;
std::vector<std::function<void()>> g_pending;
}  // namespace

void postToRenderThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_pending.push_back(std::move(fn));
}

void drainRenderThreadQueue() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Taken out under the lock but run after it, so a callback may post more work without
        // deadlock; that waits for the next drain.
        work.swap(g_pending);
    }
    for (auto& fn : work) fn();
}

void clearRenderThreadQueue() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_pending.clear();
}

}  // namespace engine

// Thread-safe queue of work for the rendering thread: host call-backs raised on other threads are
// posted here and run, in posting order, at the start of the next frame. Nothing else locks.
#pragma once
#include <functional>

namespace engine {

void postToRenderThread(std::function<void()> fn);  // any thread
void drainRenderThreadQueue();                      // rendering thread, once per frame
void clearRenderThreadQueue();                      // drops pending work (tests, shutdown)

}  // namespace engine

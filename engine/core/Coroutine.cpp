/*
 * Ties tasks to the scheduler entry that drives them. A nested task shares its parent's entry and
 * keeps the parent as its continuation, so one entry serves the whole chain and its resumePoint is
 * the task that waited last. A wait only records in the entry where and when to go on.
 */
#include "engine/core/Coroutine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace engine {

std::coroutine_handle<> Task::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    if (h.promise().continuation) return h.promise().continuation;  // back to the task that awaited this one
    // Only the outermost task has no continuation, so the entry is finished when the whole chain
    // is.
    if (h.promise().entry) h.promise().entry->finished = true;
    return std::noop_coroutine();
}

// The exception ends here. The task then reaches its final suspend as usual, so a parent awaiting
// it goes on as if it had completed.
void Task::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("timed sequence failed: ") + e.what());
    } catch (...) {
        Log::Error("timed sequence failed");
    }
}

std::coroutine_handle<> Task::await_suspend(Handle parent) noexcept {
    // Must be set before the nested task runs, since its first wait looks the entry up.
    handle_.promise().entry = parent.promise().entry;
    handle_.promise().continuation = parent;
    return handle_;
}

namespace {
void Suspend(Task::Handle h, CoroutineEntry::Wait wait, double seconds) {
    CoroutineEntry* e = h.promise().entry;
    if (!e) return;
    e->resumePoint = h;
    e->wait = wait;
    const Time& t = e->world->time();
    // A wait of 0.5 begun at time 10 gives 10.5, on the clock that matches the kind of wait.
    e->wakeAt = (wait == CoroutineEntry::Wait::RealSeconds ? t.unscaledTime : t.time) + seconds;
    e->suspendedStep = e->world->scheduler().steps();
}
}  // namespace

void WaitForSeconds::await_suspend(Task::Handle h) const noexcept {
    Suspend(h, CoroutineEntry::Wait::GameSeconds, seconds);
}
void NextFrame::await_suspend(Task::Handle h) const noexcept { Suspend(h, CoroutineEntry::Wait::Frame, 0); }
void WaitForSecondsRealtime::await_suspend(Task::Handle h) const noexcept {
    Suspend(h, CoroutineEntry::Wait::RealSeconds, seconds);
}

}  // namespace engine

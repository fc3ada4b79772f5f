/*
 * Runs per-frame callbacks first and timers second, both from lists of heap-allocated entries that
 * update walks by index. Removing an entry only sets a flag. The lists are compacted at once when
 * the scheduler is idle, or at the end of update when a callback asked for the removal. Entries
 * added during an update carry that frame's number, which makes the loops skip them until the next
 * one.
 */
#include "engine/Scheduler.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Tolerance when comparing accumulated frame times with due times.
constexpr double TIME_TOLERANCE = 1e-5;
} // namespace

// Times are in seconds on the timer's own clock: elapsed grows only in fire, so a paused timer
// keeps its remaining wait.
struct Scheduler::Timer {
    const void* target;
    std::string key;
    Callback callback;
    double interval;
    unsigned remaining; // firings left; REPEAT_FOREVER never counts down
    double elapsed = 0;
    double nextDue;
    double lastFired = 0;
    bool paused;
    bool removed = false;
    uint64_t addedInFrame;
};

struct Scheduler::Updater {
    const void* target;
    Callback callback;
    bool paused;
    bool removed = false;
    uint64_t addedInFrame;
};

// Defined here because destroying the unique_ptr lists needs the complete Timer and Updater types,
// which the header only declares.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    if (Timer* old = findTimer(key, target)) {
        old->removed = true;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.0f, interval);
    // The counter holds total firings, so repeat 0 gives one. REPEAT_FOREVER is the largest
    // unsigned value, and adding 1 would wrap it to 0.
    timer->remaining = repeat == REPEAT_FOREVER ? REPEAT_FOREVER : repeat + 1;
    timer->nextDue = delay > 0 ? delay : timer->interval;
    timer->paused = paused;
    // The frame number is at least 1 during an update, so 0 never matches it and a timer added
    // between updates runs in the next one.
    timer->addedInFrame = updating_ ? frame_ : 0;
    timers_.push_back(std::move(timer));
    if (!updating_) {
        compact();
    }
}

void Scheduler::schedule(Callback callback, const void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* timer = findTimer(key, target)) {
        timer->removed = true;
    }
    if (!updating_) {
        compact();
    }
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->removed = true;
        }
    }
    // Besides dropping the per-frame callback, this call compacts the timers flagged above when no
    // update is running.
    unscheduleUpdate(target);
}

void Scheduler::unscheduleAll() {
    for (auto& timer : timers_) {
        timer->removed = true;
    }
    for (auto& updater : updaters_) {
        updater->removed = true;
    }
    if (!updating_) {
        compact();
    }
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

// A second call for the same target swaps the callback and keeps the entry's place in the calling
// order.
void Scheduler::scheduleUpdate(const void* target, Callback callback, bool paused) {
    for (auto& updater : updaters_) {
        if (updater->target == target && !updater->removed) {
            updater->callback = std::move(callback);
            return;
        }
    }
    updaters_.push_back(std::make_unique<Updater>(
        Updater{target, std::move(callback), paused, false, updating_ ? frame_ : 0}));
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& updater : updaters_) {
        if (updater->target == target) {
            updater->removed = true;
        }
    }
    if (!updating_) {
        compact();
    }
}

void Scheduler::pauseTarget(const void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->paused = true;
        }
    }
    for (auto& updater : updaters_) {
        if (updater->target == target) {
            updater->paused = true;
        }
    }
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& timer : timers_) {
        if (timer->target == target) {
            timer->paused = false;
        }
    }
    for (auto& updater : updaters_) {
        if (updater->target == target) {
            updater->paused = false;
        }
    }
}

void Scheduler::update(float dt) {
    updating_ = true;
    ++frame_;
    // Indices, not iterators: callbacks may schedule more.
    for (size_t i = 0; i < updaters_.size(); ++i) {
        Updater& updater = *updaters_[i];
        if (!updater.removed && !updater.paused && updater.addedInFrame != frame_) {
            updater.callback(dt);
        }
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& timer = *timers_[i];
        if (!timer.removed && !timer.paused && timer.addedInFrame != frame_) {
            fire(timer, dt);
        }
    }
    // Must be cleared only after both loops: compacting earlier would shift the indices and could
    // destroy a callback while it is running.
    updating_ = false;
    compact();
}

void Scheduler::fire(Timer& timer, float dt) {
    timer.elapsed += dt;
    // With no interval, nextDue stays at the initial delay, so once that has passed the timer
    // fires once per update and passes on the real time since its last firing.
    if (timer.interval == 0) {
        if (timer.elapsed + TIME_TOLERANCE < timer.nextDue) {
            return;
        }
        double sinceLast = timer.elapsed - timer.lastFired;
        timer.lastFired = timer.elapsed;
        if (timer.remaining != REPEAT_FOREVER && --timer.remaining == 0) {
            timer.removed = true;
        }
        timer.callback(static_cast<float>(sinceLast));
        return;
    }
    // Catches up after a long frame: with interval 0.5 and a first dt of 1.2 it fires for 0.5 and
    // 1.0, passing 0.5 each time, and leaves nextDue at 1.5. The flags are tested again on each
    // pass because the callback may remove or pause its own timer.
    while (!timer.removed && !timer.paused && timer.elapsed + TIME_TOLERANCE >= timer.nextDue) {
        double sinceLast = timer.nextDue - timer.lastFired;
        timer.lastFired = timer.nextDue;
        timer.nextDue += timer.interval;
        // The last firing is flagged before the callback runs, so the callback can schedule the
        // same key again without finding this finished timer.
        if (timer.remaining != REPEAT_FOREVER && --timer.remaining == 0) {
            timer.removed = true;
        }
        timer.callback(static_cast<float>(sinceLast));
    }
}

double Scheduler::secondsUntilNextTimer() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& updater : updaters_) {
        if (!updater->removed && !updater->paused) {
            return 0;
        }
    }
    for (const auto& timer : timers_) {
        if (!timer->removed && !timer->paused) {
            // An every-frame timer past its delay has nextDue behind elapsed, so the wait is
            // clamped to 0.
            soonest = std::min(soonest, std::max(0.0, timer->nextDue - timer->elapsed));
        }
    }
    return soonest;
}

// Flagged timers are skipped, so a replaced timer still waiting for compaction cannot hide its
// successor.
Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto& timer : timers_) {
        if (!timer->removed && timer->target == target && timer->key == key) {
            return timer.get();
        }
    }
    return nullptr;
}

void Scheduler::compact() {
    std::erase_if(timers_, [](const auto& timer) { return timer->removed; });
    std::erase_if(updaters_, [](const auto& updater) { return updater->removed; });
}

} // namespace engine

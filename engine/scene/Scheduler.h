#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Per-frame updates and interval timers, each owned by a target (any object; nodes use
// themselves). Timers of a paused target do not advance. Timers added while the
// scheduler runs start counting on the next frame. Main thread only.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `callback` with the seconds since its previous call. With `interval` 0 it fires
    // every frame. It fires repeat + 1 times (or forever), the first time after `delay`
    // when that is above 0, else after one interval. The same target and key replace the
    // earlier timer.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    // Every frame, before the timers, in the order of scheduling; one per target.
    void scheduleUpdate(const void* target, Callback callback, bool paused);
    void unscheduleUpdate(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    void update(float dt);
    // Seconds until the next timer fires: 0 with a per-frame update, infinity with nothing
    // scheduled. Paused targets wait for nothing.
    double secondsUntilNextTimer() const;

private:
    struct Timer;
    struct Updater;

    Timer* findTimer(const std::string& key, const void* target) const;
    void fire(Timer& timer, float dt);
    void compact();

    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Updater>> updaters_;
    bool updating_ = false;
    uint64_t frame_ = 0;
};

} // namespace engine

/*
 * Holds tasks from many threads in one locked queue that the engine thread empties in batches.
 * Only a post that finds the queue empty calls the alarm, so one wake-up covers the posts that
 * follow it.
 */
#include "engine/core/Scheduler.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Inbox {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
    std::atomic<void (*)()> alarm = nullptr;
};

// Never destroyed: other threads may post while the process ends.
Inbox& inbox() {
    static auto* instance = new Inbox();
    return *instance;
}

} // namespace

void runOnEngineThread(std::function<void()> task) {
    bool first = false;
    {
        const std::scoped_lock lock(inbox().mutex);
        first = inbox().tasks.empty();
        inbox().tasks.push_back(std::move(task));
    }
    if (auto* alarm = inbox().alarm.load(); first && alarm)
        alarm();
}

bool runPostedTasks() {
    std::vector<std::function<void()>> tasks;
    {
        const std::scoped_lock lock(inbox().mutex);
        // Taking the whole batch frees the lock before a task runs, so a task may itself post;
        // what it posts waits for the next call.
        tasks.swap(inbox().tasks);
    }
    for (const auto& task : tasks)
        task();
    return !tasks.empty();
}

bool hasPostedTasks() {
    const std::scoped_lock lock(inbox().mutex);
    return !inbox().tasks.empty();
}

void setTaskAlarm(void (*alarm)()) {
    inbox().alarm = alarm;
}

} // namespace engine

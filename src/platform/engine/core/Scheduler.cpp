#include "engine/core/Scheduler.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct Inbox {
    std::mutex mutex;
    std::vector<std::function<void()>> tasks;
};

// Never destroyed: other threads may post while the process ends.
Inbox& inbox() {
    static auto* instance = new Inbox();
    return *instance;
}

} // namespace

void runOnEngineThread(std::function<void()> task) {
    const std::scoped_lock lock(inbox().mutex);
    inbox().tasks.push_back(std::move(task));
}

bool runPostedTasks() {
    std::vector<std::function<void()>> tasks;
    {
        const std::scoped_lock lock(inbox().mutex);
        tasks.swap(inbox().tasks);
    }
    for (const auto& task : tasks)
        task();
    return !tasks.empty();
}

} // namespace engine

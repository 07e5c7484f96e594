#pragma once

#include <functional>

namespace engine {

/// Runs `task` on the engine thread in the next frame, after the tasks posted before it.
/// Any thread may call it. Tasks wait while the app is in the background.
void runOnEngineThread(std::function<void()> task);

/// Runs the tasks posted so far and says whether there were any. The director calls it once a frame.
bool runPostedTasks();

} // namespace engine

#pragma once

#include <functional>

namespace engine {

/// Runs `task` on the engine thread in the next frame, after the tasks posted before it.
/// Any thread may call it. Tasks wait while the app is in the background.
void runOnEngineThread(std::function<void()> task);

/// Runs the tasks posted so far and says whether there were any. The director calls it once a frame.
bool runPostedTasks();
/// Whether a task waits for the next frame. Any thread may ask.
bool hasPostedTasks();

/// Called on the posting thread when a task arrives while none waits, so that an engine thread that sleeps
/// until it has work can wake. Set it before other threads post; null calls nothing.
void setTaskAlarm(void (*alarm)());

} // namespace engine

#pragma once

#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "support/Finders.h"
#include "support/ScriptedHost.h"
#include "support/TempFolder.h"

#include <atomic>
#include <mutex>

#include <gtest/gtest.h>

namespace test {

/// The real engine under a scripted host, with a stepped clock, a fixed seed and a data folder of its own.
/// It starts on an empty scene, with the built assets on the search paths. One to a process.
///
/// Points are world coordinates: the view shows x from 96 to 672 and y from 0 to 1024.
class Harness {
public:
    /// Where the clock starts: 8:00 on 15 January 2027, UTC.
    static constexpr std::int64_t startTimeMs = 1'800'000'000'000;

    /// Given a folder, it keeps its data there and leaves it behind, as a device that is restarted does.
    explicit Harness(const std::string& keptDataFolder = {});
    virtual ~Harness();

    TempFolder tempFolder;
    const std::string dataFolder;
    ScriptedHost host;

    // Time. It moves only here; `engine::currentTimeMs` reads it.

    /// The length of a frame. A test that covers much time may take longer ones.
    double frameSeconds = 1.0 / 60;
    void stepFrame();
    void step(double seconds);
    /// False when the condition has not come true within that much stepped time.
    [[nodiscard]] bool stepUntil(const std::function<bool()>& condition, double limitSeconds = 30);
    /// For work on other threads, such as a download: runs frames of no length for up to a real minute.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& condition);
    /// Moves the clock without running a frame.
    void setTimeMs(std::int64_t timeMs) { nowMs = static_cast<double>(timeMs); }

    // Scenes.

    engine::Scene* scene() const { return engine::director().getRunningScene(); }
    /// Makes it the running scene.
    void showScene(engine::Scene* next);
    /// Adds the node to the running scene.
    template <class T>
    T* show(T* node) {
        return scene()->addChild(node);
    }

    // Input, through the event dispatcher. Each call steps a frame or a few, so a pointer to a node that
    // the input removes is stale afterwards. Aiming at a node that is null, hidden or out of view fails the
    // test.

    /// The middle of the node.
    static engine::Vec2 centreOf(const engine::Node* node);
    void tap(engine::Vec2 point);
    void tap(const engine::Node* node) { tap(centreOf(node)); }
    void tapText(std::string_view text);
    void tapPicture(std::string_view name);
    void longPress(engine::Vec2 point, double seconds);
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds = 0.3);
    void turnWheel(engine::Vec2 point, float notches);
    void pressBack();
    /// Into whatever holds the keyboard focus.
    void type(std::string_view text);
    void press(engine::EditKey key);

    // Pixels. The first of these calls opens GL.

    /// Call it up front where a render texture is made before pixels are looked at.
    static void useGl();
    /// Draws a frame. The image is 576 x 1024, rows from the top.
    engine::Image pixels();
    engine::Color pixelAt(engine::Vec2 point) { return pixelAt(pixels(), point); }
    static engine::Color pixelAt(const engine::Image& frame, engine::Vec2 point);
    /// Saves NAME.png under $ZIMO_SCREENSHOTS, or else in the build's "screenshots" folder.
    void screenshot(const std::string& name) { screenshot(name, pixels()); }
    static void screenshot(const std::string& name, const engine::Image& image);

    // What was heard and logged. The log is printed when the test fails, or at once if $ZIMO_LOG is set.

    /// The file names of the effects played, oldest first.
    std::vector<std::string> effects;
    /// The file name of the music; empty while it is paused or stopped.
    std::string music;
    std::vector<std::string> logLines() const;
    /// Whether a line of the log holds this text.
    bool logged(std::string_view text) const;
    /// Frees the effects, the log and the host's calls, which a long run piles up.
    void forgetRecords();

protected:
    /// Runs before each frame, once the clock has moved: the place to wait for other threads.
    virtual void settle() {}

private:
    void runFrame(double seconds);
    void recordLog();

    std::atomic<double> nowMs{startTimeMs};
    mutable std::mutex logMutex;
    std::vector<std::string> lines;
};

/// The fixture: `using LabelTest = test::EngineTest;` and then `TEST_F(LabelTest, ...)`.
struct EngineTest : testing::Test, Harness {};

} // namespace test

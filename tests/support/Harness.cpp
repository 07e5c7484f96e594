/*
 * Puts the real engine under a test's control by giving it a clock, host, random seed, audio
 * output and log sink of the harness's choosing. Stepped time passes through `runFrame`, which
 * moves the clock, calls `settle` and then updates the director. Input goes to the event
 * dispatcher, and frames are stepped around it so that the game has reacted when the call returns.
 * Most of these hooks refer to this object, so the destructor has to take them off again.
 */
#include "support/Harness.h"

#include "engine/audio/Audio.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RandomEngine.h"
#include "engine/io/Files.h"
#include "engine/io/StoredSettings.h"
#include "engine/render/GlBackend.h"
#include "support/OffscreenView.h"
#include "support/Process.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace test {
namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr std::uint32_t seed = 1;
constexpr Size designSize{768, 1024};
constexpr Vec2 nowhere{-1000, -1000};

// Makes no sound: it notes the file names in the harness. A pause clears the music's name just as
// a stop does.
class Ear : public audio::Output {
public:
    explicit Ear(Harness& owner) : harness(owner) {}

    void playEffect(const std::string& path) override {
        harness.effects.push_back(fs::path(path).filename());
    }
    void playMusic(const std::string& path) override { harness.music = fs::path(path).filename(); }
    void pauseMusic() override { harness.music.clear(); }
    void stopMusic() override { harness.music.clear(); }

private:
    Harness& harness;
};

void useBuiltAssets(const std::string& dataFolder) {
    fs::create_directories(dataFolder);
    files::setAssetRoot(ZIMO_ASSET_DIR);
    files::setWritablePath(dataFolder);
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(ZIMO_ASSET_DIR))
        if (entry.is_directory())
            folders.push_back(entry.path().filename());
    // A directory is listed in no fixed order; sorting gives the same search order on each
    // machine.
    std::ranges::sort(folders);
    folders.push_back(files::getWritablePath());
    files::setSearchPaths(folders);
}

EventDispatcher& input() {
    return director().getEventDispatcher();
}

} // namespace

Harness::Harness(const std::string& keptDataFolder)
    : dataFolder(keptDataFolder.empty() ? tempFolder / "data" : keptDataFolder) {
    // Comes first, so that what the rest of the setup logs is kept too.
    recordLog();
    setHost(&host);
    // The time is kept with its fraction and rounded only here. A frame of 1/60 s is 16.67 ms, and
    // 60 of them make 1000 ms; rounding each to 17 would make 1020.
    setClock([this] { return std::llround(nowMs.load()); });
    seedRandom(seed);
    audio::setOutput(std::make_unique<Ear>(*this));
    useBuiltAssets(dataFolder);
    StoredSettings::getInstance().open(dataFolder + "/preferences.json");

    director().setView(host.createView({}, {}));
    director().setDesignSize(designSize);
    // This runs a frame inside the constructor, where a virtual call does not reach a derived
    // class: `settle` is the empty one here.
    showScene(make<Scene>());
}

Harness::~Harness() {
    // The scene goes first, while the clock, the host, the sound and the log are still there for
    // its nodes to use. The settings are written out next, before the temporary folder goes with
    // the members.
    director().shutDown();
    StoredSettings::getInstance().flushAndWait();
    audio::setOutput(nullptr);
    setClock({});
    setHost(nullptr);
    setLogSink({});
    if (testing::Test::HasFailure())
        for (const std::string& line : lines)
            std::printf("log: %s\n", line.c_str());
}

// The order matters: `settle` and the update must both see the new time. With 0 seconds, a frame
// runs while the clock stands still.
void Harness::runFrame(double seconds) {
    nowMs = nowMs + seconds * 1000;
    settle();
    director().update(seconds);
}

void Harness::stepFrame() {
    runFrame(frameSeconds);
}

void Harness::step(double seconds) {
    constexpr double roundingError = 1e-9;
    for (; seconds > roundingError; seconds -= frameSeconds)
        runFrame(std::min(seconds, frameSeconds));
}

bool Harness::stepUntil(const std::function<bool()>& condition, double limitSeconds) {
    // The condition is checked before the first frame, so one that already holds costs no time,
    // and once more at the limit: frames of 1 s and a limit of 30 give 30 frames and up to 31
    // checks.
    for (double passed = 0; !condition(); passed += frameSeconds) {
        if (passed >= limitSeconds)
            return false;
        stepFrame();
    }
    return true;
}

bool Harness::waitUntil(const std::function<bool()>& condition) {
    return eventually([&] {
        // Lets the game take in what other threads have finished before the condition is looked
        // at.
        runFrame(0);
        return condition();
    });
}

void Harness::showScene(Scene* next) {
    director().replaceScene(next);
    runFrame(0);
}

Vec2 Harness::centreOf(const Node* node) {
    if (!node || !node->isShown()) {
        // This records a failure but does not end the test, so the caller still needs a point: one
        // far outside the view.
        ADD_FAILURE() << "The node is not shown. The texts are " << testing::PrintToString(shownTexts());
        return nowhere;
    }
    const Vec2 centre = node->getWorldBoundingBox().centre();
    EXPECT_TRUE(director().getVisibleRect().contains(centre))
        << "The node is out of view, at " << centre.x << ", " << centre.y;
    return centre;
}

// Takes two frames, one with the finger down and one after it is lifted.
void Harness::tap(Vec2 point) {
    longPress(point, frameSeconds);
}

void Harness::tapText(std::string_view text) {
    // Names the text in the failure that `centreOf` reports, which sees only a null node.
    SCOPED_TRACE(text);
    tap(findText(text));
}

void Harness::tapPicture(std::string_view name) {
    SCOPED_TRACE(name);
    tap(findPicture(name));
}

void Harness::longPress(Vec2 point, double seconds) {
    input().touchBegan(point);
    step(seconds);
    input().touchEnded(point);
    stepFrame();
}

void Harness::drag(Vec2 from, Vec2 to, double seconds) {
    // One move to a frame: 0.3 s at 1/60 gives 18. With frames of 1 s it would round to 0, so the
    // minimum of 1 keeps the drag moving and the division below valid. Each point is worked out
    // from the start, so the last one is `to`.
    const int moves = std::max(1, static_cast<int>(std::lround(seconds / frameSeconds)));
    input().touchBegan(from);
    for (int move = 1; move <= moves; ++move) {
        stepFrame();
        input().touchMoved(from + (to - from) * (static_cast<float>(move) / static_cast<float>(moves)));
    }
    input().touchEnded(to);
    stepFrame();
}

void Harness::turnWheel(Vec2 point, float notches) {
    input().wheelTurned(point, notches);
    stepFrame();
}

void Harness::pressBack() {
    input().keyReleased(KeyCode::Back);
    stepFrame();
}

void Harness::type(std::string_view text) {
    input().textTyped(text);
    stepFrame();
}

void Harness::press(EditKey key) {
    input().editKeyPressed(key);
    stepFrame();
}

void Harness::useGl() {
    OffscreenView::openContext();
}

// Draws the scene as it stands, with no update and no time passing.
Image Harness::pixels() {
    useGl();
    director().draw();
    return gl::readView(director().getView()->getViewport());
}

Color Harness::pixelAt(const Image& frame, Vec2 point) {
    const Vec2 inView = point - director().getVisibleOrigin();
    // Rows count from the top while y counts from the bottom. The clamp takes in the far edges: in
    // a view 1024 high, y = 1024 would be row -1 and becomes row 0.
    return frame.at(std::clamp(static_cast<int>(inView.x), 0, frame.width - 1),
                    std::clamp(frame.height - 1 - static_cast<int>(inView.y), 0, frame.height - 1));
}

void Harness::screenshot(const std::string& name, const Image& image) {
    const char* chosen = std::getenv("ZIMO_SCREENSHOTS");
    const fs::path folder = chosen ? chosen : ZIMO_SCREENSHOT_DIR;
    fs::create_directories(folder);
    EXPECT_TRUE(image.save(folder / (name + ".png"))) << "Cannot save " << name << " in " << folder;
}

void Harness::recordLog() {
    setLogSink([this, echo = std::getenv("ZIMO_LOG") != nullptr](LogLevel, std::string_view line) {
        // Other threads may log while a test reads the lines, so each use of `lines` while the
        // sink is set takes this lock.
        const std::scoped_lock lock(logMutex);
        lines.emplace_back(line);
        if (echo)
            std::fprintf(stderr, "%s\n", lines.back().c_str());
    });
}

std::vector<std::string> Harness::logLines() const {
    const std::scoped_lock lock(logMutex);
    return lines;
}

void Harness::forgetRecords() {
    const std::scoped_lock lock(logMutex);
    // Assigning a new vector gives the memory back, where `clear` would keep the capacity.
    for (auto* record : {&lines, &effects, &host.calls})
        *record = std::vector<std::string>();
}

bool Harness::logged(std::string_view text) const {
    const std::scoped_lock lock(logMutex);
    return std::ranges::any_of(lines, [&](const std::string& line) { return line.find(text) != line.npos; });
}

} // namespace test

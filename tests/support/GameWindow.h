#pragma once

#include "support/GameHarness.h"
#include "support/VirtualDisplay.h"

#include <optional>

namespace test {

/// The zimo program in a real window, beside a twin: the same game in this process. Input goes to both, so
/// the twin tells where to click and what the window must come to show. A user also depends on `zimo`.
class GameWindow {
public:
    /// The command that starts the program on that data folder: in English, and with no sound to be heard.
    static std::vector<std::string> command(const std::string& dataFolder,
                                            const std::vector<std::string>& arguments = {});

    /// Returns once the window shows, or fails the test.
    GameWindow(VirtualDisplay& screen, GameHarness& launchedTwin,
               const std::vector<std::string>& commandLine);

    Process program;
    const std::string id;

    /// The view keeps its size, between bars.
    void widen(int width);
    void click(const engine::Node* twinNode);
    void type(const std::string& text);
    void pressEnter();
    void pressEscape();

    /// Lets the twin's animations end, and waits for the window to look like it. What moves for ever and
    /// what is drawn by lot are allowed for.
    [[nodiscard]] bool showsTheSame();
    /// The same for the area of one node, with nothing allowed for.
    [[nodiscard]] bool showsTheSame(const engine::Node* twinNode);

private:
    bool comesToMatch(const engine::Rect& area, double shareThatMayDiffer);

    VirtualDisplay& display;
    GameHarness& twin;
    int barWidth = 0;
};

} // namespace test

#pragma once

#include "support/Referee.h"
#include "support/TempFolder.h"
#include "support/table/Channel.h"

#include <memory>
#include <vector>

#include <sys/types.h>

namespace test {

/// What a device shows after a frame.
struct Glance {
    enum Screen { Splash, Home, Game, Result };

    Screen screen = Splash;
    std::string matchKey;
    std::string seat;
    /// The move that the board shows; -1 before the first.
    int moveCount = -1;
    /// Where the tokens are drawn; while they walk, where they are going.
    Cells cells{};
    /// Whether a loader or the message strip lies over the board.
    bool covered = false;
    /// Whether the button shows that takes the seat back from the computer.
    bool offersSeatBack = false;
    /// Credits of wallets that are not known to have landed.
    int creditsWaiting = 0;
};

/// The real game in a process of its own, which its table steps. Input takes no time, and a button answers
/// two frames later. If the process ends by itself, the test fails.
class Device {
public:
    Device(std::string serverUrl, std::uint32_t seed);
    ~Device();

    /// Starts the app, with the data of any earlier run.
    void launch(std::int64_t nowMs);
    /// Ends the process without warning.
    void kill();
    bool isRunning() const { return channel != nullptr; }

    /// Runs one frame that ends at `nowMs`. Then, unless the line is delayed, trades with the server all
    /// that waits in either direction.
    void beginStep(std::int64_t nowMs, int frameMs);
    /// Waits until that is done.
    void endStep();
    const Glance& glance() const { return lastGlance; }

    // The player. A tap on something that is not shown fails the test.

    /// Whether the player taps the dice and the tokens when the game asks for it.
    bool attentive = true;
    void tapText(const std::string& text);
    void tapPicture(const std::string& file);
    void tapTag(int tag) { tap("tapTag", std::to_string(tag)); }
    /// Taps the topmost edit box and types in place of its text.
    void type(const std::string& text);
    void pressBack();
    void openLink(const std::string& url);
    void setMinimised(bool minimised);
    bool isMinimised() const { return inBackground; }

    // The line to the server.

    /// What was under way when the line is cut still arrives.
    void setCutOff(bool cut);
    /// Cuts a delayed line in mid-sentence: the first request that waits arrives, and nothing comes back.
    void sever();
    bool isCutOff() const { return cutOff; }
    /// Frames pass the line only this often, in both directions; neither end notices.
    int delayMs = 0;

    // A closer look.

    bool shows(const std::string& text);
    bool showsPicture(const std::string& file);
    /// Every shown text, from the top of the screen down.
    std::vector<std::string> texts();
    /// "uid", the stored "user" and "stats", "loader", "music", the number of "popups", the "wheelPrize"
    /// that an open wheel has drawn (0 before a spin), the "seats" by
    /// key with "name", "avatar" and "place", the "bubble" with "seat" and "content", and the last "shared"
    /// text.
    wire::Value look();
    std::string uid() { return look()["uid"].asString(); }
    /// The one that the device signs in with, as its data folder keeps it; empty before the first sign-in.
    std::string token() const;

private:
    void tell(const std::string& command, wire::Value::Map arguments);
    wire::Value awaitAnswer();
    wire::Value ask(const std::string& command, wire::Value::Map arguments = {});
    void tap(const std::string& command, const std::string& target);
    int endProcess();

    const std::string url;
    std::uint32_t nextSeed;
    TempFolder dataFolder;
    pid_t process = 0;
    std::unique_ptr<Channel> channel;
    Glance lastGlance;
    std::int64_t lastTradeMs = 0;
    bool inBackground = false;
    bool cutOff = false;
};

} // namespace test

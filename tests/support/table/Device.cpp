/*
 * Runs the game in a process of its own and steers it over a socket, one JSON command and one
 * answer at a time. Answers carry no names, so they pair with commands by order alone: each `tell`
 * needs one `awaitAnswer` before the next command. `beginStep` and `endStep` split that pair, so
 * that several devices can work on their steps at once. The data folder outlives the process, and
 * a device launched again finds its files there.
 */
#include "support/table/Device.h"

#include "wire/Json.h"

#include <algorithm>
#include <csignal>
#include <fstream>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test {

Device::Device(std::string serverUrl, std::uint32_t seed) : url(std::move(serverUrl)), nextSeed(seed) {}

Device::~Device() {
    // A device whose line closes shuts down in order, so that the sanitizers have their say.
    if (isRunning()) {
        // 0 means that the program exited by itself with success; a signal or an error code gives
        // another status.
        EXPECT_EQ(endProcess(), 0) << "A device did not end well.";
    }
}

void Device::launch(std::int64_t nowMs) {
    int ends[2];
    // Both ends close on exec, so programs started later do not inherit them. The device gets its
    // end through the copy made under the agreed number.
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], Channel::deviceDescriptor);
    std::string program = ZIMO_DEVICE_PROGRAM, folder = dataFolder.path();
    char* arguments[] = {program.data(), folder.data(), nullptr};
    const int error = posix_spawn(&process, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy open, `receive` would wait for ever after the device had gone instead of
    // seeing the line end.
    close(ends[1]);
    ASSERT_EQ(error, 0) << program;

    channel = std::make_unique<Channel>(ends[0]);
    inBackground = cutOff = false;
    // Each launch uses the next seed: a device made with 5 starts with 5, and with 6 after a
    // restart.
    ask("launch", {{"url", url}, {"seed", nextSeed++}, {"now", nowMs}});
}

int Device::endProcess() {
    // Closing the line comes first, as it is what tells a device to finish; waiting before that
    // would never end.
    channel.reset();
    lastGlance = {};
    int status = -1;
    waitpid(process, &status, 0);
    return status;
}

void Device::kill() {
    if (!isRunning())
        return;
    // Preferences are written by a timer of real time, which a stepped clock outruns.
    ask("save");
    ::kill(process, SIGKILL);
    // Collects the killed process. Its status is that of the signal, and is of no interest here.
    endProcess();
}

void Device::tell(const std::string& command, wire::Value::Map arguments) {
    arguments.emplace("do", command);
    if (isRunning())
        channel->send(std::move(arguments));
}

wire::Value Device::awaitAnswer() {
    // A device that is not running gives an empty value and no failure. One whose line ends while
    // an answer is due is counted as a failure, and the test goes on with an empty value.
    const auto answer = isRunning() ? channel->receive() : wire::Value();
    if (!answer)
        ADD_FAILURE() << "A device ended by itself, with status " << endProcess();
    return answer.value_or(wire::Value());
}

wire::Value Device::ask(const std::string& command, wire::Value::Map arguments) {
    tell(command, std::move(arguments));
    return awaitAnswer();
}

void Device::beginStep(std::int64_t nowMs, int frameMs) {
    // With a delay of 100 and the last trade at 1000, a step at 1050 does not trade and one at
    // 1100 does. The next is then due at 1200.
    const bool trades = nowMs - lastTradeMs >= delayMs;
    if (trades)
        lastTradeMs = nowMs;
    tell("step",
         {{"now", nowMs}, {"frame", frameMs}, {"trade", trades}, {"play", attentive && !inBackground}});
}

void Device::endStep() {
    const wire::Value seen = awaitAnswer();
    // The screen travels as a number, so the device program has to number the screens as `Glance`
    // does.
    lastGlance = {.screen = static_cast<Glance::Screen>(seen["screen"].asInt()),
                  .matchKey = seen["match"].asString(),
                  .seat = seen["seat"].asString(),
                  .moveCount = seen["count"].isInt() ? static_cast<int>(seen["count"].asInt()) : -1,
                  .covered = seen["covered"].asBool(),
                  .offersSeatBack = seen["botButton"].asBool(),
                  .creditsWaiting = static_cast<int>(seen["credits"].asInt())};
    // The glance is new, so cells that the answer leaves out keep their defaults. The answer may
    // not hold more cells than it has.
    std::ranges::transform(seen["cells"].asArray(), lastGlance.cells.begin(), &wire::Value::asInt);
}

void Device::tap(const std::string& command, const std::string& target) {
    // The texts are asked for only when the expectation fails, so a tap that succeeds costs one
    // exchange.
    EXPECT_TRUE(ask(command, {{"text", target}}).asBool())
        << command << " \"" << target << "\" found nothing among " << testing::PrintToString(texts());
}

void Device::tapText(const std::string& text) {
    tap("tapText", text);
}

void Device::tapPicture(const std::string& file) {
    tap("tapPicture", file);
}

void Device::type(const std::string& text) {
    tap("type", text);
}

void Device::pressBack() {
    ask("back");
}

void Device::openLink(const std::string& link) {
    ask("openLink", {{"text", link}});
}

void Device::setMinimised(bool minimised) {
    // The exchange yields the state before, so asking for the present state again sends nothing.
    if (std::exchange(inBackground, minimised) != minimised)
        ask(minimised ? "minimise" : "restore");
}

void Device::setCutOff(bool cut) {
    if (std::exchange(cutOff, cut) != cut)
        ask("setOutage", {{"on", cut}});
}

void Device::sever() {
    // Noted here so that a later `setCutOff(false)` counts as a change and is sent.
    cutOff = true;
    ask("sever");
}

bool Device::shows(const std::string& text) {
    // Only a whole text counts, so "Play" does not match "Play again".
    return std::ranges::count(texts(), text) > 0;
}

bool Device::showsPicture(const std::string& file) {
    return ask("findPicture", {{"text", file}}).asBool();
}

std::vector<std::string> Device::texts() {
    const wire::Value shown = ask("texts");
    std::vector<std::string> all;
    for (const wire::Value& text : shown.asArray())
        all.push_back(text.asString());
    return all;
}

std::string Device::token() const {
    std::string line;
    // Read from the file and not asked of the device, so it works while none runs. Without a file
    // the line is empty.
    std::getline(std::ifstream(dataFolder.path() + "/account.json"), line);
    return wire::parseJson(line).value_or(wire::Value())["token"].asString();
}

wire::Value Device::look() {
    return ask("look");
}

} // namespace test

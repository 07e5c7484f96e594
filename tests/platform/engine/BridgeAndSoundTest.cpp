/*
 * Drives the bridge and the sound output from both ends: messages come in from another thread and
 * go out to a test host, and audio passes through SDL into a recording file. Incoming messages
 * wait for a stepped frame, while outgoing ones can be checked straight after the call. Errors are
 * observed through the log.
 */
#include "engine/audio/Audio.h"
#include "engine/io/Files.h"
#include "engine/system/Bridge.h"
#include "support/Harness.h"
#include "support/Process.h"

#include <thread>

#include <gmock/gmock.h>

namespace engine {
namespace {

using testing::ElementsAre;
using BridgeTest = test::EngineTest;
using SoundTest = test::EngineTest;

TEST_F(BridgeTest, MessagesFromAnyThreadRunInOrderInTheNextFrame) {
    std::vector<Value> heard;
    bridge::addSelector(
        "group", "hello", [&](Node*, const Value& value) { heard.push_back(value); }, show(make<Node>()));
    std::thread([] {
        for (const char* json :
             {R"({"calling_method_name": "hello", "calling_method_params": {"n": 1}})", "{", "[]", "",
              R"({"calling_method_name": "stranger"})", R"({"calling_method_name": "hello"})"})
            bridge::receiveMessage(json);
    }).join();
    // The thread has been joined, so all six messages are in; an empty list shows that handlers
    // wait for the frame.
    EXPECT_THAT(heard, ElementsAre());
    stepFrame();
    // Two of the six reach the handler, and the one without parameters arrives as a default Value.
    EXPECT_THAT(heard, ElementsAre(Value(ValueMap{{"n", 1}}), Value()));
    EXPECT_TRUE(logged("malformed") && logged("stranger"));

    bridge::removeSelectorsInGroup("group");
    host.send("hello");
    stepFrame();
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(BridgeTest, ReachesTheHost) {
    EXPECT_EQ(bridge::encode("ping"), R"({"calling_method_name":"ping"})");
    // The byte 0xFF is never valid UTF-8, so the host gets the replacement character.
    bridge::sendMessage("share", ValueMap{{"link", "a\xff"}});
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].name, "share");
    EXPECT_EQ(host.messages[0].parameters["link"], "a\uFFFD");

    host.staticMethods["answer"] = 42;
    EXPECT_EQ(bridge::callStaticMethod("a/B", "answer", "()I"), 42);
    EXPECT_TRUE(bridge::callStaticMethod("a/B", "missing", "()Z").isNull());
    EXPECT_TRUE(logged("a/B.missing()Z"));
}

TEST_F(SoundTest, TheDevicePlaysMusicAndEffectsAndReportsBadFiles) {
    // SDL's disk driver writes what would be heard to a file.
    const std::string recording = tempFolder / "sound.raw";
    // Both variables must be set before the device is opened, since SDL reads them then.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
    const auto isHeard = [&] {
        return test::eventually(
            [&] { return test::readFile(recording).find_first_not_of('\0') != std::string::npos; });
    };
    const auto minimiseAndRestore = [&] {
        audio::setSuspended(true);
        // With the old recording deleted, earlier sound cannot satisfy the next check: resuming
        // has to open the file anew.
        std::remove(recording.c_str());
        audio::setSuspended(false);
    };
    audio::setOutput(audio::openSoundDevice());
    audio::playMusic("scrap.mp3");
    EXPECT_TRUE(isHeard());
    minimiseAndRestore();
    EXPECT_TRUE(isHeard());

    // Once the music is stopped and the recording gone, only the effect can be heard.
    audio::stopMusic();
    minimiseAndRestore();
    audio::playEffect("scrap.mp3");
    EXPECT_TRUE(isHeard());

    test::writeFile(files::getWritablePath() + "junk.mp3", "no sound");
    audio::playEffect("junk.mp3");
    audio::playMusic("missing.mp3");
    EXPECT_TRUE(logged("Cannot decode") && logged("missing.mp3"));
}

TEST_F(SoundTest, WithoutADeviceTheGameIsSilent) {
    setenv("SDL_AUDIODRIVER", "none", 1);
    audio::setOutput(audio::openSoundDevice());
    audio::playMusic("scrap.mp3");
    audio::pauseMusic();
    audio::setSuspended(true);
    EXPECT_TRUE(logged("No sound device"));
}

} // namespace
} // namespace engine

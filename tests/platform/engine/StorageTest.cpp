/*
 * Checks that settings and downloads leave whole files behind, whatever interrupts them. The
 * settings tests change the shared store, let it save and then reopen the file, so that the values
 * compared come from disk and not from memory. The download tests ask a local web server whose
 * answer depends on the path, and collect the downloader's callbacks as words. Saves and downloads
 * finish in their own time, so the tests wait on a condition before they look at a result.
 */
#include "engine/io/Downloader.h"
#include "engine/io/StoredSettings.h"
#include "support/Harness.h"
#include "support/Process.h"
#include "support/WebServer.h"

#include <csignal>
#include <filesystem>

#include <gmock/gmock.h>
#include <sys/wait.h>

namespace engine {
namespace {

using test::readFile;
using test::WebServer;
using test::writeFile;
using testing::ElementsAre;

struct StoredSettingsTest : test::EngineTest {
    StoredSettings& store = StoredSettings::getInstance();
    // Must be the path that the fixture's store already uses, since the first test saves without
    // opening it.
    std::string file = dataFolder + "/preferences.json";
};

TEST_F(StoredSettingsTest, AFrameSavesEveryKindOfValueForTheNextStart) {
    // The values cover what a round trip could lose: a false that is not null, an integer beyond
    // 32 bits, a fraction, and text with quotes, a line break and non-ASCII letters.
    const ValueMap values{
        {"flag", false}, {"coins", std::int64_t{1} << 60}, {"rate", 0.1}, {"name", "Zoë \"李\"\n"}};
    for (const auto& [key, value] : values)
        store.set(key, value);
    stepFrame();
    ASSERT_TRUE(test::eventually([&] { return !readFile(file).empty(); }));

    // Opening another file drops the values in memory, which the null confirms, so the comparison
    // below reads what was saved.
    store.open(tempFolder / "other.json");
    EXPECT_TRUE(store.get("flag").isNull());
    store.open(file);
    for (const auto& [key, value] : values)
        EXPECT_EQ(store.get(key), value) << key;
}

TEST_F(StoredSettingsTest, AnUnreadableFileIsSetAsideAndReported) {
    // The first text is cut off, while the second is valid JSON but not an object. Both are moved
    // away, the second under a numbered name so that it does not overwrite the first, and the
    // store starts empty each time.
    for (const char* damaged : {"{\"coins\": 5", "[1]"}) {
        writeFile(file, damaged);
        store.open(file);
        store.set("coins", 1);
        store.flushAndWait();
    }
    EXPECT_EQ(readFile(file + ".unreadable"), "{\"coins\": 5");
    EXPECT_EQ(readFile(file + ".unreadable2"), "[1]");
    EXPECT_EQ(readFile(file), "{\"coins\":1}");
    EXPECT_TRUE(logged(file + ".unreadable2"));
}

TEST_F(StoredSettingsTest, AFailedWriteIsReportedAndMadeUpForAtTheEnd) {
    // Without its folder the file cannot be written.
    std::filesystem::remove_all(dataFolder);
    store.set("coins", 7);
    ASSERT_TRUE(waitUntil([&] { return logged("Cannot save the preferences"); }));

    std::filesystem::create_directory(dataFolder);
    // No value is set again, so this writes 7 only if the failed save left the change pending.
    store.flushAndWait();
    EXPECT_EQ(readFile(file), "{\"coins\":7}");
}

TEST_F(StoredSettingsTest, AKillLeavesTheOldValuesOrTheNew) {
    for (int round = 0; round < 10; ++round) {
        // Kept to tell when the child has written at least once in this round.
        const std::string before = readFile(file);
        // The child gets 0 and stays in the loop below, while the parent, with the child's id,
        // skips it and goes on to the kill.
        const pid_t writer = fork();
        // NOLINTNEXTLINE(bugprone-infinite-loop): the child writes until it is killed.
        for (int count = store.get("count").asInt() + 1; writer == 0; ++count) {
            store.set("count", count);
            // The long filler widens the time in which a kill can hit a write. The text ends in
            // the count saved with it, so a mix of two saves would show as a mismatch.
            store.set("text", std::string(100'000, 'x') + std::to_string(count));
            store.flushAndWait();
        }
        const bool wrote = test::eventually([&] { return readFile(file) != before; });
        kill(writer, SIGKILL);
        // Waits until the child is gone, so nothing writes while the file is read.
        waitpid(writer, nullptr, 0);
        ASSERT_TRUE(wrote);

        // The child's changes are not in this process's memory. Reopening fetches them, and also
        // lets the next round count on from there.
        store.open(file);
        ASSERT_EQ(store.get("text").asString().substr(100'000), store.get("count").asString());
    }
}

struct DownloaderTest : test::EngineTest {
    // Declared before the server, whose handler sets it, so it is destroyed after it. It is atomic
    // because a test polls it meanwhile.
    std::atomic<bool> askedForSilence = false;
    WebServer web{[this](const std::string& request) -> std::string {
        // The space after the path makes the match exact: a request for /pictures is not one for
        // /picture.
        const auto asksFor = [&](const std::string& path) {
            return request.starts_with("GET " + path + ' ');
        };
        if (asksFor("/picture"))
            return WebServer::ok("picture");
        if (asksFor("/moved"))
            return "HTTP/1.0 302 Found\r\nLocation: /picture\r\n\r\n";
        if (asksFor("/to-file"))
            return "HTTP/1.0 302 Found\r\nLocation: file:///etc/passwd\r\n\r\n";
        // Promises 100 bytes but delivers 3.
        if (asksFor("/cut"))
            return "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\npic";
        // The comma sets the flag and then yields an empty answer, so a test can tell that the
        // request has arrived.
        if (asksFor("/silence"))
            return askedForSilence = true, "";
        return "HTTP/1.0 404 Not Found\r\n\r\nno picture";
    }};
    std::string folder = tempFolder / "pictures";
    std::string file = folder + "/a.png";
    // Optional, so that a test can destroy the downloader while a download is under way.
    std::optional<Downloader> downloader{std::in_place};
    std::vector<std::string> reports;

    DownloaderTest() {
        writeFile(file, "old");
        downloader->onSuccess = [this](const DownloadTask&) { reports.push_back("success"); };
        downloader->onError = [this](const DownloadTask&, const DownloadError&) {
            reports.push_back("error");
        };
    }

    // Gives the first report, or "nothing" when none comes in time, which matches neither expected
    // word.
    std::string outcomeOf(const DownloadTask& task) {
        reports.clear();
        downloader->download(task);
        return waitUntil([&] { return !reports.empty(); }) ? reports.front() : "nothing";
    }

    void expectUntouched() {
        EXPECT_EQ(readFile(file), "old");
        // One entry means that no partial file was left beside the old one.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    }
};

TEST_F(DownloaderTest, FollowsARedirectAndReplacesTheFile) {
    // Reads the file it is given, so the whole body must be on disk before the downloader asks.
    const auto isPicture = [](const std::string& path) { return readFile(path) == "picture"; };
    EXPECT_EQ(outcomeOf({.url = web.url() + "/moved", .storagePath = file, .accepts = isPicture}), "success");
    EXPECT_EQ(readFile(file), "picture");
}

TEST_F(DownloaderTest, AFailureIsReportedAndLeavesNoTrace) {
    // Each task fails for one reason. The limit of 6, for instance, is one byte less than the 7 of
    // "picture".
    const DownloadTask failing[] = {
        {.url = web.url() + "/missing", .storagePath = file},
        {.url = web.url() + "/cut", .storagePath = file},
        {.url = web.url() + "/to-file", .storagePath = file},
        {.url = "file:///etc/passwd", .storagePath = file},
        {.url = web.url() + "/picture", .storagePath = folder + "/no/folder.png"},
        {.url = web.url() + "/picture", .storagePath = file, .maxBytes = 6},
        {.url = web.url() + "/picture", .storagePath = file, .accepts = [](auto&) { return false; }},
        {.url = web.url() + "/silence", .storagePath = file, .timeoutSeconds = 1},
    };
    for (const DownloadTask& task : failing) {
        SCOPED_TRACE(&task - failing);
        EXPECT_EQ(outcomeOf(task), "error");
        expectUntouched();
    }
}

TEST_F(DownloaderTest, DestroyingItCancelsWithoutAReport) {
    // The long timeout rules out an error from the clock, and waiting for the request makes sure
    // that the download is in progress when it is destroyed. The frame afterwards would deliver a
    // report that was still queued.
    downloader->download({.url = web.url() + "/silence", .storagePath = file, .timeoutSeconds = 3600});
    ASSERT_TRUE(waitUntil([&] { return askedForSilence.load(); }));
    downloader.reset();
    stepFrame();
    EXPECT_THAT(reports, ElementsAre());
    expectUntouched();
}

} // namespace
} // namespace engine

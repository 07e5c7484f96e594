// The SQLite file on its own, under more writes than any test through sockets makes.

#include "server/data/Store.h"
#include "support/TempFolder.h"

#include <array>
#include <filesystem>
#include <fstream>

#include <fmt/core.h>

#include <gtest/gtest.h>

namespace test {
namespace {

using server::Db;
using server::Value;

/// How often the write-ahead log has started afresh: its header counts that.
uint32_t logRestarts(const std::string& log) {
    std::ifstream file(log, std::ios::binary);
    std::array<unsigned char, 16> header{};
    file.read(reinterpret_cast<char*>(header.data()), header.size());
    return uint32_t{header[12]} << 24 | uint32_t{header[13]} << 16 | uint32_t{header[14]} << 8 | header[15];
}

TEST(Store, StartsItsLogAfreshUnderSteadyWritesAndLosesNothing) {
    for (const bool writeLogAhead : {false, true}) {
        SCOPED_TRACE(writeLogAhead ? "with the log written ahead" : "with the log grown as it goes");
        const TempFolder folder;
        server::Databases databases;
        std::string error;
        // Synced as on a server, so that each copy of the log takes long enough to meet the next write.
        auto store = server::openStore(folder.path(), {.writeLogAhead = writeLogAhead}, databases, error);
        ASSERT_TRUE(store) << error;

        const uint32_t restartsBefore = logRestarts(folder / "zimo.db-wal");
        for (int write = 0; logRestarts(folder / "zimo.db-wal") < restartsBefore + 2; ++write) {
            ASSERT_LT(write, 100'000) << "the log only grows";
            const server::RecordId wallet{Db::Main, "S", fmt::format("user{}", write % 3000)};
            databases.put(wallet, Value::Map{{"c", write}});
            ASSERT_TRUE(store->write(databases.journal()));
            databases.keepChanges();
        }
        store.reset();

        server::Databases reread;
        ASSERT_TRUE(server::openStore(folder.path(), {.syncToDisk = false}, reread, error)) << error;
        EXPECT_EQ(reread.readNode(Db::Main, {}), databases.readNode(Db::Main, {}));
    }
}

TEST(Store, WrittenAheadItsLogIsWholeBeforeTheFirstCommitAndKeptAcrossStarts) {
    const TempFolder folder;
    const std::string log = folder / "zimo.db-wal";
    std::string error;
    server::Databases databases;
    auto store = server::openStore(folder.path(), {.writeLogAhead = true}, databases, error);
    ASSERT_TRUE(store) << error;
    const auto written = std::filesystem::file_size(log);
    EXPECT_GT(written, 60u << 20);
    databases.put({Db::Main, "S", "ann"}, Value::Map{{"c", 5}});
    ASSERT_TRUE(store->write(databases.journal()));
    store.reset();
    ASSERT_TRUE(std::filesystem::exists(log));
    EXPECT_EQ(std::filesystem::file_size(log), written);

    server::Databases reread;
    ASSERT_TRUE(server::openStore(folder.path(), {.writeLogAhead = true}, reread, error)) << error;
    EXPECT_EQ(reread.readNode(Db::Main, {"S", "ann", "c"}), 5);
    EXPECT_EQ(std::filesystem::file_size(log), written);
}

} // namespace
} // namespace test

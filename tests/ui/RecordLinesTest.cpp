#include "ui/RecordLines.h"
#include "backend/WalletCredits.h"
#include "engine/core/Clock.h"
#include "online/MatchBook.h"
#include "online/SeatHandBack.h"
#include "records/PlayerStatus.h"
#include "support/GameHarness.h"
#include "ui/Storage.h"

#include <gmock/gmock.h>

namespace zimo {
namespace {

using RecordLinesTest = test::GameTest;

// Each text is as a run left it on disk, with a line that no run writes. The stores read it, and write
// it back with one record more or less, in the same form.
TEST_F(RecordLinesTest, TheStoresKeepTheFormsOfTheirLines) {
    launchOffline();

    Storage::setWaitingCredits("u1\t1700000000000-4\t-100\n\tno-user\t3\nu1\t1700000000000-5\t250\n");
    WalletCredits credits([] { return std::string(); });
    EXPECT_EQ(WalletCredits::waiting(), 2);
    const std::string tag = std::to_string(engine::currentTimeMs()) + "-1";
    credits.add({}, "u2", 7, nullptr);
    EXPECT_EQ(Storage::getWaitingCredits(),
              "u1\t1700000000000-4\t-100\nu1\t1700000000000-5\t250\nu2\t" + tag + "\t7\n");

    Storage::setSeatsToHandBack("u1\tr1\nbroken\nu2\tr2\n");
    SeatHandBack::getInstance()->forget("u1", "r1");
    EXPECT_EQ(Storage::getSeatsToHandBack(), "u2\tr2\n");

    // An answer holds blanks of its own.
    const std::string earlier = R"(u1 {"id":"k1","n1":"Ada Lovelace"})";
    Storage::setUnsettledMatches(earlier + "\nbroken\n");
    const auto answer = makeOwned<PlayerStatus>();
    answer->setId("k2");
    answer->setN1("Ada Lovelace");
    MatchBook::getInstance()->follow("u2", answer);
    EXPECT_EQ(Storage::getUnsettledMatches(), earlier + "\nu2 " + answer->toJson() + "\n");
}

TEST_F(RecordLinesTest, TheLastFieldTakesTheRestOfItsLine) {
    const RecordLines tabs{3}, blanks{2, ' '};
    EXPECT_THAT(
        tabs.read("a\tb\tc\td\n\na\tb\nx\t\t\n"),
        testing::ElementsAre(RecordLines::Record{"a", "b", "c\td"}, RecordLines::Record{"x", "", ""}));
    EXPECT_THAT(blanks.read("u {\"n\": \"A B\"}"),
                testing::ElementsAre(RecordLines::Record{"u", "{\"n\": \"A B\"}"}));
    EXPECT_EQ(tabs.write({{"a", "b", "c"}, {"", "", ""}}), "a\tb\tc\n\t\t\n");
    EXPECT_EQ(blanks.write({}), "");
}

} // namespace
} // namespace zimo

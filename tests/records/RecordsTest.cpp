/*
 * Checks how records are read from maps and JSON text and written back. One template sends every
 * record type through both forms with a distinct value in each field, and the other tests fix the
 * rules for defaults, conversions, refused texts, nested records, lists and copies. Reading mostly
 * merges into what the record already holds, so several tests call fromJson repeatedly on one
 * object and depend on the order of those calls.
 */
#include "records/BetRoom.h"
#include "records/Config.h"
#include "records/DailyBonus.h"
#include "records/JsonHelper.h"
#include "records/MatchUserInfo.h"
#include "records/Matching.h"
#include "records/Moves.h"
#include "records/PlayerStatus.h"
#include "records/PrivateChat.h"
#include "records/Room.h"
#include "records/SpinInfo.h"
#include "records/User.h"
#include "records/UserStats.h"

#include <limits>

#include <gtest/gtest.h>

namespace zimo {
namespace {

using firebase::Variant;
using firebase::VariantMap;
using firebase::VariantVector;

Variant json(const char* text) {
    return JsonHelperFirebase::convertStringToVariant(text);
}

/// The map with a value of its own in every field, at every depth.
VariantMap scrambled(VariantMap map) {
    // Lives on between calls, so each number handed out, from 1001 upwards, is new. Two fields
    // mixed up in a record therefore cannot look equal.
    static std::int64_t next = 1000;
    for (auto& [key, value] : map) {
        if (value.IsMap())
            value = scrambled(value.AsMap());
        else if (value.IsVector())
            value = VariantVector{scrambled(Level().toMap()), scrambled(Level().toMap())};
        else if (value.IsBool())
            value = !value.AsBool();
        else
            value = value.IsInt64() ? Variant(++next) : Variant("é \"😀\" " + key);
    }
    return map;
}

template <class Record>
void checkRoundTrips(std::size_t keys) {
    // Names the failing record by its default JSON, since the template has no type name to print.
    SCOPED_TRACE(Record().toJson());
    // A field missing from both reading and writing would survive the round trip unnoticed. The
    // count catches it, and must be changed whenever a record gains or loses a field.
    EXPECT_EQ(Record().toMap().size(), keys);
    const VariantMap values = scrambled(Record().toMap());
    Record copy;
    // The values go from map to record, to JSON text, to a second record, and back to a map.
    copy.fromJson(recordFrom<Record>(values)->toJson());
    EXPECT_EQ(copy.toMap(), values);
}

TEST(Records, EveryRecordSurvivesMapAndJson) {
    checkRoundTrips<BetRoom>(3);
    checkRoundTrips<Config>(4);
    checkRoundTrips<DailyBonus>(2);
    checkRoundTrips<Level>(2);
    checkRoundTrips<Matching>(4);
    checkRoundTrips<MatchUserInfo>(4);
    checkRoundTrips<ModeStats>(4);
    checkRoundTrips<Moves>(23);
    checkRoundTrips<P>(0);
    checkRoundTrips<Player>(4);
    checkRoundTrips<PlayerStatus>(20);
    checkRoundTrips<PrivateChat>(2);
    checkRoundTrips<Room>(28);
    checkRoundTrips<SpinInfo>(2);
    checkRoundTrips<User>(5);
    checkRoundTrips<Users>(22);
    checkRoundTrips<UserStats>(13);
    checkRoundTrips<Winners>(8);
}

TEST(Records, ANewPlayerIsWrittenWithEveryDefault) {
    // Both sides are compared as maps, so the order of keys in the text does not matter, but a
    // changed default does.
    EXPECT_EQ(Variant(UserStats().toMap()),
              json(R"({"c":5000, "xp":0, "l":0, "s":3, "o":1, "v":"", "e":1, "f":0,
        "b":0, "g":false, "u":-1, "M":{"bs":0,"s":0,"p":0,"w":0}, "CM":{"bs":0,"s":0,"p":0,"w":0}})"));
}

TEST(Records, ReadingConvertsEveryKindOfValue) {
    using Limits = std::numeric_limits<std::int64_t>;
    // Every value is read as a number, a flag and a text. -1.5 loses its fraction and gives -1,
    // and 1e19 is held at the largest 64-bit integer. " 12abc" gives 12: the space is skipped and
    // reading stops at the first letter. The text "0" counts as true although the number 0 does
    // not.
    const struct {
        Variant value;
        std::int64_t number;
        bool flag;
        const char* text;
    } cases[] = {
        {{}, 0, false, ""},
        {-7, -7, true, "-7"},
        {0, 0, false, "0"},
        {-1.5, -1, true, "-1.5000000000000000"},
        {1e19, Limits::max(), true, "10000000000000000000.0000000000000000"},
        {true, 1, true, "true"},
        {" 12abc", 12, true, " 12abc"},
        {"0", 0, true, "0"},
        {"false", 0, false, "false"},
        {"-99999999999999999999", Limits::min(), true, "-99999999999999999999"},
        {VariantVector{1}, 0, true, ""},
        {VariantMap{}, 0, false, ""},
        {firebase::Blob(1), 0, true, ""},
    };
    for (const auto& [value, number, flag, text] : cases) {
        const auto status = recordFrom<PlayerStatus>(VariantMap{{"r", value}, {"m", value}, {"id", value}});
        EXPECT_EQ(status->getR(), number) << text;
        EXPECT_EQ(status->getM(), flag) << text;
        EXPECT_EQ(status->getId(), text);
    }
    // This field keeps only the low 32 bits: 4294967298 is 2^32 + 2, which leaves 2.
    EXPECT_EQ(recordFrom<DailyBonus>(json(R"({"dc":4294967298})"))->getDC(), 2);
}

TEST(Records, OnlyAJsonObjectChangesARecord) {
    UserStats stats;
    // A text is taken whole or not at all. In R"({"c":1} x)" the object comes first and is sound,
    // yet c must keep its default. The last text is a proper object, but null, an empty map and an
    // unknown key change nothing.
    for (const char* text : {"", "junk", "[1]", "7", R"({"c":1} x)", R"({"c":1,"xp":99999999999999999999})",
                             R"({"M":null,"CM":{},"unknown":1})"}) {
        stats.fromJson(text);
        EXPECT_EQ(stats.toMap(), UserStats().toMap()) << text;
    }
}

TEST(Records, NestedRecordsAreFilledInPlaceExceptInTheMatchInformation) {
    P seats;
    seats.fromJson(R"({"p1":{}, "p3":{"s":3}})");
    seats.fromJson(R"({"p3":{"z":"p1"}})");
    // The second text adds z and leaves the 3 that the first one set. The empty p1 has created no
    // entry.
    EXPECT_EQ(seats.toJson(), R"({"p3":{"b":-1,"k":0,"s":3,"z":"p1"}})");

    MatchUserInfo info;
    info.fromJson(R"({"W":{"w1":"p2"}, "U":{"M2":{"p":5}}})");
    info.fromJson(R"({"W":{"w2":"p3"}, "U":{}})");
    // The second W replaced the first instead of adding to it, so w1 is back at its default. The
    // empty U did not replace anything, so the 5 below is still there.
    EXPECT_EQ(info.getW()->getW1(), "");
    EXPECT_EQ(info.getW()->getW2(), "p3");
    EXPECT_EQ(info.getU()->getM2()->getP(), 5);
    // A nested record that no text has mentioned stays null, so a reader has to check for it.
    EXPECT_EQ(info.getP(), nullptr);
}

TEST(Records, OnlyAVectorReplacesAList) {
    Config config;
    config.fromJson(R"({"lM":[{"l":1},{"l":2}]})");
    config.fromJson(R"({"lM":[{},3,{"xp":40}]})");
    config.fromJson(R"({"lM":{"l":9}})");
    // Of the second list only the last element counts, as an empty map and a bare number are
    // skipped. The third text has a map where a list belongs and leaves the list alone.
    ASSERT_EQ(config.getlM().size(), 1u);
    EXPECT_EQ(config.getlM()[0]->getXp(), 40);
}

TEST(Records, CopiesShareNothing) {
    Moves moves;
    moves.set("k", 17);
    Moves copy(moves);
    copy.setK(copy.getK() + 1);
    EXPECT_EQ(moves.get("k"), Variant(17));
    EXPECT_EQ(copy.get("k"), Variant(18));

    const auto seats = recordFrom<P>(json(R"({"p2":{"s":4}})"));
    // Changes a nested record of a temporary copy, which lives until the end of this statement.
    // The original keeps its 4 only if copying also copies what is nested.
    P(*seats).getPlayer("p2")->setS(3);
    EXPECT_EQ(seats->getP2()->getS(), 4);
}

TEST(Json, IsCompactAsciiWithoutWhatJsonCannotHold) {
    const VariantMap map{{"a", "é😀"}, {"b", "\xff"}, {"\xff", 1}, {"c", VariantVector{{}, 1.5}}};
    EXPECT_EQ(JsonHelperFirebase::convertVariantToString(map), R"({"a":"\u00E9\uD83D\uDE00","c":[1.5]})");
    EXPECT_EQ(JsonHelperFirebase::convertVariantToString(5), "");

    const auto value = JsonHelper::convertStringToValue(R"({"id":4294967297, "list":[true, null, "x"]})");
    // The id was 2^32 + 1, and only its low 32 bits are kept, which gives 1.
    EXPECT_EQ(JsonHelper::convertValueToString(value), R"({"id":1,"list":[true,"x"]})");
}

} // namespace
} // namespace zimo

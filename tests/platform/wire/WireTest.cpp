/*
 * Fixes the exact behaviour of paths, JSON text, value trees and requests, with no server
 * involved. Most checks parse a text, change or write the tree, and compare with a literal result,
 * so a change of one byte or of the key order shows. Trees are treated as values: a write returns
 * a new tree and leaves the one it started from as it was. The rules on null, empty maps and
 * repeated keys matter most, because reading, writing and building by hand each treat them in
 * their own way.
 */
#include "wire/Json.h"
#include "wire/Messages.h"

#include <cmath>

#include <gtest/gtest.h>

namespace wire {
namespace {

// For texts that are expected to parse. On any other, value() throws and ends the test, so
// refusals are checked with parseJson itself.
Value json(std::string_view text) {
    return parseJson(text).value();
}

TEST(Wire, PathsHoldOnlyValidKeys) {
    EXPECT_EQ(parsePath(""), Path());
    EXPECT_EQ(parsePath("S/ü 😀/c"), (Path{"S", "ü 😀", "c"}));
    // A key may have 128 bytes and a path 16 keys. Each limit is tested at its last good value and
    // one past it.
    EXPECT_TRUE(parsePath(std::string(128, 'k')));
    EXPECT_FALSE(parsePath(std::string(129, 'k')));
    EXPECT_TRUE(parsePath(toString(Path(16, "k"))));
    EXPECT_FALSE(parsePath(toString(Path(17, "k"))));
    // These are U+00A0, U+00BF and U+00C0. The first comes right after the control characters
    // U+0080 to U+009F, which the list below refuses.
    EXPECT_TRUE(parsePath("\xc2\xa0\xc2\xbf\xc3\x80"));
    // Refused are empty keys, as in "a//b", reserved signs, control characters and bytes that are
    // not valid UTF-8. The last group has overlong forms of the slash, a surrogate (U+D800) and a
    // number past U+10FFFF. One literal is split before its b because a hexadecimal escape would
    // otherwise take that letter as a further digit.
    for (const char* text : {"/",
                             "/a",
                             "a/",
                             "a//b",
                             "a/..",
                             "$",
                             "#",
                             "[",
                             "]",
                             "a\n",
                             "\x7f",
                             "\xc2\x80",
                             "a\xc2\x85"
                             "b",
                             "\xc2\x9f",
                             "\xff",
                             "\xc3",
                             "\xc0\xaf",
                             "\xe0\x80\xaf",
                             "\xed\xa0\x80",
                             "\xf4\x90\x80\x80"})
        EXPECT_FALSE(parsePath(text)) << text;
}

TEST(Wire, JsonKeepsValuesExact) {
    // Each text must come back byte for byte. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, so integers may not pass through one, and "1.0" may not turn into an integer.
    for (const char* text :
         {"9223372036854775807", "-9223372036854775808", "9007199254740993", "1.0", "-0.0", "0.5", R"("")",
          R"("a\u0000\"é\\\u001F\t\n/")", R"("\n\"x\u0001")", R"({"a":[1,null,{}],"b":[[]]})"})
        EXPECT_EQ(toJson(json(text)), text);
    // Keys go in byte order, shorter first where one begins the other.
    EXPECT_EQ(toJson(Value::Map{{"b", 1}, {"ab", 2}, {"\xc3\xa9", 3}, {"a", 4}, {"z", 5}}),
              "{\"a\":4,\"ab\":2,\"b\":1,\"z\":5,\"\xc3\xa9\":3}");
    // Of a key given twice, the last counts, wherever it comes.
    EXPECT_EQ(toJson(parseJson(R"({"b":1,"a":2,"c":0,"b":3,"a":4})").value()), R"({"a":4,"b":3,"c":0})");
    // What is not JSON goes as null, and a key that is not UTF-8 not at all.
    EXPECT_EQ(toJson(Value::Array{"\xff", std::nan(""), Value::Map{{"\xc3", 1}, {"a", 2}}}),
              R"([null,null,{"a":2}])");
    // 9223372036854775808 is one more than a signed 64-bit integer holds. It is refused, not
    // rounded to a floating-point number.
    for (const char* text : {"", "{", "1 2", "9223372036854775808", "\"\xff\""})
        EXPECT_FALSE(parseJson(text)) << text;
    // The brackets balance, so only the depth of nesting can be the reason to refuse this.
    EXPECT_FALSE(parseJson(std::string(1000, '[') + std::string(1000, ']')));
}

TEST(Wire, WritingMakesANewTreeWithoutEmptyMaps) {
    const Value tree = json(R"({"a":{"b":1},"list":[1]})");
    // Writing null deletes. Without b the map a is empty, so it goes too and only the list stays.
    EXPECT_EQ(tree.with({"a", "b"}, Value()), json(R"({"list":[1]})"));
    // A write below the number 1 replaces that number with a map.
    EXPECT_EQ(tree.with({"a", "b", "c"}, ""), json(R"({"a":{"b":{"c":""}},"list":[1]})"));
    EXPECT_EQ(tree.with({"list", "0"}, Value()), tree);
    EXPECT_EQ(tree["a"]["b"], 1);
    // The null and the empty map vanish and take a with them, the timestamp mark becomes the given
    // 7, and the empty list stays.
    EXPECT_EQ(stored(json(R"({"a":{"b":null,"c":{}},"t":{".sv":"timestamp"},"l":[]})"), 7),
              json(R"({"t":7,"l":[]})"));

    // Several writes at once make what one after the other makes.
    using Writes = std::vector<std::pair<Path, Value>>;
    // The rows cover siblings, a path written twice and writes below a value that an earlier write
    // has just set. In the last, the empty path replaces the whole tree with {"q":1}, and the next
    // write makes that {"q":{"r":2}}.
    for (const Writes& writes : {Writes{{{"a", "b"}, Value()}, {{"list"}, Value()}},
                                 Writes{{{"a", "b"}, Value()}, {{"a", "c"}, 2}, {{"n"}, 3}},
                                 Writes{{{"list", "x"}, 1}, {{"a", "b", "c"}, json(R"({"d":1})")}},
                                 Writes{{{"a"}, 1}, {{"a", "b"}, 2}, {{"z"}, Value()}},
                                 Writes{{{"a", "b"}, 1}, {{"n"}, 2}, {{"a", "b"}, 3}, {{"a", "c"}, 4}},
                                 Writes{{{}, json(R"({"q":1})")}, {{"q", "r"}, 2}}}) {
        Value oneByOne = tree;
        std::vector<std::pair<PathView, Value>> views;
        // Bound by reference, since the views point into the paths of writes. A copy made for each
        // turn would be gone before withEach reads them.
        for (const auto& [path, value] : writes) {
            oneByOne = oneByOne.with(path, value);
            views.emplace_back(path, value);
        }
        EXPECT_EQ(tree.withEach(views), oneByOne) << oneByOne;
    }
}

TEST(Wire, ASetWithoutAValueIsNotADeletion) {
    // A set with null deletes, so a request that merely lacks its value must not be read as one.
    EXPECT_EQ(decodeRequest(R"({"id":1,"op":"set","path":"a"})").value().op, Op::Unknown);
    EXPECT_EQ(decodeRequest(R"({"id":1,"op":"set","path":"a","value":null})").value().op, Op::Set);
}

TEST(Wire, MapsKeepTheirKeysInByteOrderHoweverTheyAreBuilt) {
    // Out of order, with a key that a hint puts in the wrong place and one that comes twice.
    Value::Map map{{"b", 2}, {"é", 5}, {"a", 1}, {"b", 9}};
    // The hint is wrong: ab belongs between a and b, not at the end. A hint may speed up the
    // search but not decide the place.
    map.emplace_hint(map.end(), "ab", 3);
    map.insert_or_assign(map.begin(), "c", 4);
    map.insert_or_assign(map.end(), "a", 0);
    map["aa"] = 6;
    EXPECT_EQ(map.erase("zz"), 0u);
    EXPECT_EQ(map.erase("aa"), 1u);
    std::vector<std::pair<std::string, Value>> entries(map.begin(), map.end());
    // b keeps 2, the first of its two entries in the list, while a went from 1 to 0 through
    // insert_or_assign.
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, Value>>{
                           {"a", 0}, {"ab", 3}, {"b", 2}, {"c", 4}, {"é", 5}}));
    const Value value(map);
    EXPECT_EQ(value["ab"], 3);
    EXPECT_TRUE(value["aa"].isNull());
    EXPECT_EQ(toJson(value), R"({"a":0,"ab":3,"b":2,"c":4,"é":5})");
    // The last of a key counts in JSON, the first in a list of entries.
    EXPECT_EQ(toJson(json(R"({"b":1,"a":2,"b":3})")), R"({"a":2,"b":3})");
}

} // namespace
} // namespace wire

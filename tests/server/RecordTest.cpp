// How two versions of a record are compared, child by child.

#include "server/data/Record.h"
#include "server/ServerTest.h"

namespace test {
namespace {

TEST(RecordVersions, EveryChangeNamesEachChildThatDiffersOnceInKeyOrder) {
    const struct {
        const char* before;
        const char* after;
        // The children expected, in key order. A null child counts as absent: in the last case e
        // is null after and missing before, so it is not named.
        std::vector<std::string> named;
    } cases[] = {
        {"{'a':1,'b':2,'d':4}", "{'a':1,'b':3,'c':3}", {"b", "c", "d"}},
        {"{'b':{'x':1}}", "{'a':0,'b':{'x':1},'z':0}", {"a", "z"}},
        {"{'a':1,'m':2,'z':3}", "{}", {"a", "m", "z"}},
        {"{}", "{'a':1,'m':2,'z':3}", {"a", "m", "z"}},
        {"{'a':1}", "2", {"a"}},
        {"{'a':1,'c':1,'d':null}", "{'b':1,'c':2,'d':null,'e':null}", {"a", "b", "c"}},
    };
    for (const auto& [before, after, named] : cases) {
        std::vector<std::string> keys;
        const bool isMap = server::everyChange(json(before), json(after), [&](const std::string& key) {
            keys.push_back(key);
            return true;
        });
        EXPECT_EQ(keys, named) << before << " to " << after;
        // With a callback that refuses nothing, the result tells whether the later value is a map:
        // going from a map to 2 still names a, which is gone, but returns false.
        EXPECT_EQ(isMap, json(after).isMap()) << after;
    }
    // The first refusal ends the walk.
    std::vector<std::string> keys;
    // Both values are maps, so false can only come from the refusal here; b differs too but is not
    // reached.
    EXPECT_FALSE(
        server::everyChange(json("{'a':1,'b':2}"), json("{'a':2,'b':3}"), [&](const std::string& key) {
            keys.push_back(key);
            return false;
        }));
    EXPECT_EQ(keys, std::vector<std::string>{"a"});
}

} // namespace
} // namespace test

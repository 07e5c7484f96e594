/*
 * Tests the server from outside, over real HTTP and WebSocket connections: its frames, access
 * rules, limits, atomic writes, storage and sign-in. Device and RawClient act as players, while
 * server.seed and server.read go straight to the data and so set up and check nodes that no client
 * may touch. Events arrive on the same socket as replies, and many tests rest on their order: a
 * write's event comes before its reply. The second half covers accounts, where a local identity
 * service plays the part of Facebook or never answers.
 */
#include "server/ServerTest.h"
#include "support/FacebookProvider.h"

#include <atomic>
#include <filesystem>
#include <limits>
#include <ranges>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {
namespace {

using wire::Op;
using Database = ServerTest;

// Lines marked "<" must come from the server and lines marked ">" are sent to it, strictly in
// turn. They are compared as parsed values, so the order of keys does not matter.
TEST_F(Database, SpeaksTheDocumentedFrames) {
    const Value account = http(server.port(), "POST /auth/anonymous").body;
    const std::string node = "U/" + account["uid"].asString();
    // Puts the account's node in place of the first "@"; no line has more than one.
    const auto filled = [&](std::string text) {
        if (const size_t at = text.find('@'); at != std::string::npos)
            text.replace(at, 1, node);
        return json(text);
    };
    // The big number is 2^53 + 1, which a double cannot hold: it would round to the expected value
    // of the first swap, and the conflict would go unnoticed. The talk also shows that an empty
    // map is not stored, as "gone" is missing at the end, while an empty string is.
    const std::vector<std::string> talk{
        "<{'type':'hello','protocol':1,'time':1800000000000}",
        ">{'id':1,'op':'get','path':'Rm/r1'}",
        "<{'id':1,'error':'denied'}",
        ">{'id':2,'op':'auth','token':'" + account["token"].asString() + "'}",
        "<{'id':2,'ok':true}",
        ">{'id':3,'op':'listen','path':'@/t'}",
        "<{'type':'value','path':'@/t','value':null}",
        "<{'id':3,'ok':true}",
        ">{'id':4,'op':'set','path':'@','value':{'t':{'.sv':'timestamp'},'gone':{}}}",
        "<{'type':'value','path':'@/t','value':1800000000000}",
        "<{'id':4,'ok':true}",
        ">{'id':5,'op':'update','path':'','values':{'@/big':9007199254740993}}",
        "<{'id':5,'ok':true}",
        ">{'id':6,'op':'swap','path':'@/big','expected':9007199254740992,'value':1}",
        "<{'id':6,'error':'conflict','value':9007199254740993}",
        ">{'id':7,'op':'unlisten','path':'@/t'}",
        "<{'id':7,'ok':true}",
        ">{'id':8,'op':'swap','path':'@/t','expected':1800000000000,'value':''}",
        "<{'id':8,'ok':true}",
        ">{'id':9,'op':'get','path':'@'}",
        "<{'id':9,'ok':true,'value':{'t':'','big':9007199254740993}}",
        ">{'id':10,'op':'dance'}",
        "<{'id':10,'error':'invalid'}",
    };
    RawWebSocket socket(server.port(), "/main");
    for (const std::string& line : talk) {
        if (line[0] == '>')
            socket.send(wire::toJson(filled(line.substr(1))));
        else
            ASSERT_EQ(wire::parseJson(socket.receive().value()), filled(line.substr(1)));
    }
}

TEST_F(Database, AListenerHearsOfItsNodeOnlyWhenItChanges) {
    const Value account = http(server.port(), "POST /auth/anonymous").body;
    const std::string node = "U/" + account["uid"].asString();
    RawWebSocket socket(server.port(), "/main");
    // The server's greeting comes first and has to be taken off before any answer can be matched.
    socket.receive();
    // Sends one request and expects exactly these frames in this order. An event too many would
    // stay on the socket and break the first comparison of the next call, which is how "no event"
    // is tested.
    const auto talk = [&](std::string request, std::vector<std::string> answers) {
        for (size_t at; (at = request.find('@')) != std::string::npos;)
            request.replace(at, 1, node);
        socket.send(wire::toJson(json(request)));
        for (std::string& answer : answers) {
            for (size_t at; (at = answer.find('@')) != std::string::npos;)
                answer.replace(at, 1, node);
            ASSERT_EQ(wire::parseJson(socket.receive().value()), json(answer)) << request;
        }
    };
    talk("{'id':1,'op':'auth','token':'" + account["token"].asString() + "'}", {"{'id':1,'ok':true}"});
    for (const char* path : {"@/a/x", "@/b", "@/f"})
        talk(fmt::format("{{'id':2,'op':'listen','path':'{}'}}", path),
             {fmt::format("{{'type':'value','path':'{}','value':null}}", path), "{'id':2,'ok':true}"});
    talk("{'id':3,'op':'update','path':'@','values':{'b':1}}",
         {"{'type':'value','path':'@/b','value':1}", "{'id':3,'ok':true}"});
    // More children change than a write mostly changes.
    talk("{'id':4,'op':'update','path':'@','values':{'a/x':1,'c':2,'d':3,'e':4,'f':5}}",
         {"{'type':'value','path':'@/a/x','value':1}", "{'type':'value','path':'@/f','value':5}",
          "{'id':4,'ok':true}"});
    // Beside a node, and above it.
    talk("{'id':5,'op':'update','path':'@','values':{'a/y':1}}", {"{'id':5,'ok':true}"});
    // The set replaces the whole node, so a/x and f disappear and are reported as null. The
    // listener on b hears nothing, since b is 1 before and after.
    talk("{'id':6,'op':'set','path':'@','value':{'b':1}}",
         {"{'type':'value','path':'@/a/x','value':null}", "{'type':'value','path':'@/f','value':null}",
          "{'id':6,'ok':true}"});
}

TEST_F(Database, DeniesWhatTheAccessTableDoesNotList) {
    Device& ann = join();
    Device& bob = join();
    // Gives the player's own lobby node an id, so that there is something to read in the readable
    // group below.
    server.seed(Db::Lobby, ann.own("ps"), json("{'id':'k'}"));
    // Both trees are kept whole, so that a refused write that still changed something shows up at
    // the end.
    const Value mainBefore = server.read(Db::Main, "");
    const Value lobbyBefore = server.read(Db::Lobby, "");

    struct Case {
        RawClient& client;
        std::vector<std::string> paths;
        bool readable;
    };
    for (const auto& [client, paths, readable] : std::initializer_list<Case>{
             {ann.main,
              {"", "S", "U", "G", "Mapping", bob.own("S"), bob.own("S") + "/c", bob.own("U"), "Mapping/17",
               "G/k", "G/k/s", "R/1", "M_4_1", ann.own("cmd"), "tokens/x", "other"},
              false},
             {ann.lobby,
              {"", "cmd", "ps", "R", bob.own("cmd"), bob.own("cmd3P"), bob.own("cmd4"), bob.own("ps"), "G/k",
               ann.own("S"), "Rm"},
              false},
             {ann.main, {"Cnf", "Rm", "Rm/r1"}, true},
             {ann.lobby, {"M_4_1", "M_4_1/uid", ann.own("ps") + "/id", "R/1"}, true}}) {
        for (const std::string& path : paths) {
            SCOPED_TRACE(path);
            EXPECT_EQ(client.get(path).status, readable ? Ok : Denied);
            EXPECT_EQ(client.listen(path), readable ? Ok : Denied);
            // Readable paths are not writable either: the flag decides only about get and listen.
            EXPECT_EQ(client.set(path, ann.uid), Denied);
            EXPECT_EQ(client.update(path, json("{'c':1}")), Denied);
            if (!readable) {
                // Neither a write that changes nothing nor a conflict may give a value away.
                EXPECT_EQ(client.set(path, 5000), Denied);
                EXPECT_EQ(client.set(path, Value()), Denied);
                EXPECT_EQ(client.swap(path, 1, 2).status, Denied);
            }
        }
    }
    // One path is her own and one is another's. The whole update is refused, so her own coins stay
    // unchanged too.
    EXPECT_EQ(ann.main.update("S", Value::Map{{ann.uid + "/c", 1}, {bob.uid + "/c", 1}}), Denied);
    EXPECT_EQ(server.read(Db::Main, ""), mainBefore);
    EXPECT_EQ(server.read(Db::Lobby, ""), lobbyBefore);
    // Her own lobby node is the one she may remove.
    EXPECT_EQ(ann.lobby.set(ann.own("ps"), Value()), Ok);
}

TEST_F(Database, RefusesInvalidPathsAndValuesWhole) {
    Device& ann = join();
    const std::string node = ann.own("U");
    // The node's path has two parts, and 14 more make 16, the greatest depth allowed. A map with a
    // child at this place would make 17.
    const std::string deepest = node + '/' + wire::toString(wire::Path(14, "k"));
    EXPECT_EQ(ann.main.get(node + "/../x").status, Invalid);
    EXPECT_EQ(ann.main.set(node, json("{'a':{'b.c':1}}")), Invalid);
    EXPECT_EQ(ann.main.set(deepest, json("{'k':1}")), Invalid);
    // In the lists with two entries the first is valid, so a server that stored entries one by one
    // would leave "a" behind. The check that the node is still null rules that out.
    for (const char* values : {"{'a':1,'':2}", "{'a':1,'b$':2}", "{'a':1,'a/b':2}", "{'a':{'.sv':'x'}}", "7",
                               "{'a\\u0085':1}", "{'a':{'\\u009f':1}}"})
        EXPECT_EQ(ann.main.update(node, json(values)), Invalid) << values;
    // A frame that is a JSON object with an id is answered, whatever its value holds that no tree can.
    for (const std::string& value :
         {std::string("18446744073709551616"), std::string("-9223372036854775809"), std::string("1e400"),
          std::string(R"({"a\u0000":1})"), std::string(R"("\ud800")"),
          fmt::format("{:[>100}{:]>100}", "", ""), fmt::format("{:[>3000}{:]>3000}", "", "")}) {
        // The frame is put together as text, which lets it carry numbers beyond the 64-bit and
        // double ranges, a zero character in a key, half a surrogate pair and very deep nesting.
        ann.main.webSocket.send(R"({"id":99,"op":"set","path":")" + node + R"(/v","value":)" + value + "}");
        const wire::Reply reply = ann.main.nextReply();
        EXPECT_EQ(reply.id, 99) << value;
        EXPECT_EQ(reply.status, Invalid) << value;
    }
    EXPECT_EQ(ann.main.get(node).value, Value());
    // An update's paths count from the root, their base and their own keys together.
    const std::string base = node + '/' + wire::toString(wire::Path(12, "k"));
    // The base here has 2 + 13 parts and the key adds two, which makes 17. The update after it has
    // 2 + 12 + 2 = 16 and is accepted.
    EXPECT_EQ(ann.main.update(base + "/k", json("{'k/k':1}")), Invalid);
    EXPECT_EQ(ann.main.update(base, json("{'k/k':1}")), Ok);
    EXPECT_EQ(ann.main.get(deepest).value, 1);
    // Overwriting a value at the greatest depth is allowed as well.
    EXPECT_EQ(ann.main.set(deepest, 1), Ok);
}

TEST_F(Database, AnIncrementAddsToTheIntegerThereInTheSameStepAsTheRest) {
    Device& ann = join();
    Device& bob = join();
    const std::string node = ann.own("S");
    const auto add = [](int64_t by) { return wire::serverIncrement(by); };
    // The integer limits are tested from both sides: one below the maximum plus 1 is accepted and
    // gives the maximum, while a step beyond either limit is refused and must not wrap around.
    const int64_t most = std::numeric_limits<int64_t>::max();
    const int64_t least = std::numeric_limits<int64_t>::min();

    struct Case {
        Value start;
        // The write is a function because it may run only after its own start value has been
        // seeded.
        std::function<wire::Status()> write;
        wire::Status expected;
        Value after;
    };
    for (const auto& [start, write, expected, after] : std::initializer_list<Case>{
             {json("{'c':5000}"), [&] { return ann.main.set(node + "/c", add(-100)); }, Ok,
              json("{'c':4900}")},
             {json("{'c':5000}"),
              [&] {
                  // The missing "n" counts as 0 and becomes 2.
                  return ann.main.update(node, Value::Map{{"c", add(7)}, {"n", add(2)}});
              },
              Ok, json("{'c':5007,'n':2}")},
             {json("{'c':5000,'x':1}"),
              [&] {
                  // A set replaces the node, so "x" disappears, yet the increment still adds to
                  // the 5000 that stood there before.
                  return ann.main.set(node, Value::Map{{"c", add(1)}});
              },
              Ok, json("{'c':5001}")},
             {json("{'c':5000}"), [&] { return ann.main.swap(node + "/c", 5000, add(3)).status; }, Ok,
              json("{'c':5003}")},
             {json("{'c':5000}"), [&] { return ann.main.swap(node + "/c", 4000, add(3)).status; }, Conflict,
              json("{'c':5000}")},
             {json("{'c':'5000'}"), [&] { return ann.main.set(node + "/c", add(1)); }, Invalid,
              json("{'c':'5000'}")},
             {json("{'c':{'a':1}}"), [&] { return ann.main.set(node + "/c", add(1)); }, Invalid,
              json("{'c':{'a':1}}")},
             {json("{'c':1.5}"), [&] { return ann.main.set(node + "/c", add(1)); }, Invalid,
              json("{'c':1.5}")},
             {json("{'c':1,'d':'x'}"),
              [&] {
                  // "d" is text and cannot be added to, so the whole update is refused and "c"
                  // stays 1.
                  return ann.main.update(node, Value::Map{{"c", add(1)}, {"d", add(1)}});
              },
              Invalid, json("{'c':1,'d':'x'}")},
             {Value::Map{{"c", most}}, [&] { return ann.main.set(node + "/c", add(1)); }, Invalid,
              Value::Map{{"c", most}}},
             {Value::Map{{"c", least}}, [&] { return ann.main.set(node + "/c", add(-1)); }, Invalid,
              Value::Map{{"c", least}}},
             {Value::Map{{"c", most - 1}}, [&] { return ann.main.set(node + "/c", add(1)); }, Ok,
              Value::Map{{"c", most}}},
             {json("{'c':1}"), [&] { return ann.main.set(node + "/c", json("{'.sv':{'increment':1.5}}")); },
              Invalid, json("{'c':1}")},
             {json("{'c':1}"), [&] { return ann.main.set(node + "/c", json("{'.sv':{'increment':'1'}}")); },
              Invalid, json("{'c':1}")},
             {json("{'c':1}"),
              [&] { return ann.main.set(node + "/c", json("{'.sv':{'increment':1,'x':1}}")); }, Invalid,
              json("{'c':1}")},
             // Another's node is denied whatever it holds, so nobody learns what that is.
             {json("{'c':'x'}"), [&] { return bob.main.set(node + "/c", add(1)); }, Denied,
              json("{'c':'x'}")},
         }) {
        server.seed(Db::Main, node, start);
        EXPECT_EQ(write(), expected) << wire::toJson(start);
        // Read from the server directly, so that a refused write is also shown to have left the
        // node as it was.
        EXPECT_EQ(server.read(Db::Main, node), after) << wire::toJson(start);
    }
}

TEST_F(Database, IncrementsInFlightTogetherAllCount) {
    Device& ann = join();
    const std::string wallet = ann.own("S") + "/c";
    std::vector<std::jthread> writers;
    for (int i = 0; i < 4; ++i) {
        // The number is captured by value, since the loop moves on while the thread runs. The
        // events of 50 writes by i + 1 then add up per writer.
        writers.emplace_back([&, i] {
            RawClient client(server.port(), Db::Main, ann.token);
            // The writes go out without waiting for replies, so many of them are under way at the
            // same moment.
            for (int sent = 0; sent < 50; ++sent)
                client.post({.op = Op::Set, .path = wallet, .value = wire::serverIncrement(i + 1)});
            for (int answered = 0; answered < 50; ++answered)
                EXPECT_EQ(client.nextReply().status, Ok);
        });
    }
    // Destroying the threads joins them, so the wallet is read after the last reply.
    writers.clear();
    // The writers add 1, 2, 3 and 4, fifty times each: 5000 + 500 = 5500. A lost increment would
    // leave less.
    EXPECT_EQ(coins(ann), 5000 + 50 * (1 + 2 + 3 + 4));
}

/// More than a socket may have waiting for the server: its reads pause and resume, and nothing is lost
/// or reordered, each event coming before its write's reply.
TEST_F(Database, AFloodOfWritesFromOneSocketIsAnsweredInOrderEachAfterItsEvent) {
    Device& ann = join();
    const std::string wallet = ann.own("S") + "/c";
    ann.main.listen(wallet);
    // Takes away the event with the starting value, so that the list below counts only the writes.
    ann.main.takeEvents();
    constexpr int writes = 300;
    for (int i = 1; i <= writes; ++i)
        ann.main.post({.op = Op::Set, .path = wallet, .value = i});
    // Ids rise by one with each post. The get comes right after the 300 writes, so its id less 300
    // is that of the first write.
    const int64_t firstId = ann.main.post({.op = Op::Get, .path = wallet}) - writes;
    for (int i = 1; i <= writes; ++i) {
        const wire::Reply reply = ann.main.nextReply();
        ASSERT_EQ(reply.id, firstId + i - 1);
        ASSERT_EQ(reply.status, Ok);
        // Events that arrive while a reply is awaited are collected. After reply number i there
        // must be exactly i of them: fewer would mean an event behind its reply, more would mean
        // one ahead of its turn.
        ASSERT_EQ(ann.main.events.size(), static_cast<size_t>(i));
        ASSERT_EQ(ann.main.events.back().value, i);
    }
    EXPECT_EQ(ann.main.nextReply().value, writes);
}

/// A frame's length takes one, three or nine bytes.
TEST_F(Database, EventsAndAnswersOfEverySizeArriveWhole) {
    Device& ann = join();
    const std::string node = ann.own("U") + "/a";
    ann.main.listen(node);
    ann.main.takeEvents();
    // WebSocket lengths up to 125 fit in one byte and those up to 65,535 take three; 70,000 needs
    // nine.
    for (const size_t size : {1, 9000, 70'000}) {
        const Value text = std::string(size, 'x');
        // The text is seeded past the access rules, because a player's own writes are limited in
        // size.
        server.seed(Db::Main, node, text);
        EXPECT_THAT(ann.main.takeEvents(), ElementsAre(node + "=" + wire::toJson(text))) << size;
        EXPECT_EQ(ann.main.get(node).value, text) << size;
    }
}

TEST_F(Database, LimitsOwnNodesAndListens) {
    Device& ann = join();
    const std::string text(9000, 'x');
    EXPECT_EQ(ann.main.set(ann.own("U") + "/a", text), Ok);
    // One text of 9000 fits into the player's node, but a second beside it does not.
    EXPECT_EQ(ann.main.set(ann.own("U") + "/b", text), Denied);
    EXPECT_EQ(ann.main.set(ann.own("S") + "/b", text), Denied);

    // Sixty-four paths are the most one socket may listen to. Listening to r0 again takes no
    // further place, a new path is denied, and giving up r0 makes room for it.
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(ann.main.listen(fmt::format("Rm/r{}", i)), Ok);
    EXPECT_EQ(ann.main.listen("Rm/r0"), Ok);
    EXPECT_EQ(ann.main.listen("Cnf"), Denied);
    ann.main.call({.op = Op::Unlisten, .path = "Rm/r0"});
    EXPECT_EQ(ann.main.listen("Cnf"), Ok);
}

TEST_F(Database, ListensEndWhenTheSocketChangesItsUser) {
    Device& ann = join();
    ann.main.listen(ann.own("S"));
    ann.main.takeEvents();
    // The same socket now belongs to another player.
    EXPECT_EQ(ann.main.signIn(join().token), Ok);
    // The old listen would report this change if it were still there.
    server.seed(Db::Main, ann.own("S") + "/c", 1);
    EXPECT_THAT(ann.main.takeEvents(), IsEmpty());
}

TEST_F(Database, CompetingSwapsLoseNoUpdateAndListenersSeeEachInOrder) {
    Device& ann = join();
    const std::string wallet = ann.own("S") + "/c";
    ann.main.listen(wallet);
    std::vector<std::jthread> writers;
    for (int i = 0; i < 4; ++i) {
        writers.emplace_back([&] {
            RawClient client(server.port(), Db::Main, ann.token);
            // The first guess is wrong on purpose: the conflict brings the real value. From 0 the
            // swap fails and returns 5000, and the next one writes 5001.
            int64_t seen = 0;
            // A closed connection ends the loop, which otherwise would never reach its 50
            // successes.
            for (int added = 0; added < 50 && !client.closed;) {
                const wire::Reply reply = client.swap(wallet, seen, seen + 1);
                added += reply.status == Ok;
                // A conflict carries the current value. A success carries none, and then the value
                // just written is the one to go on from.
                seen = reply.value.value_or(seen + 1).asInt();
            }
        });
    }
    writers.clear();
    const std::vector<std::string> events = ann.main.takeEvents();
    // One event for the starting value and 4 x 50 for the swaps. None are merged, so each shows
    // the balance one higher than the last.
    ASSERT_EQ(events.size(), 201u);
    for (int i = 0; i <= 200; ++i)
        ASSERT_EQ(events[i], fmt::format("{}={}", wallet, 5000 + i));
}

TEST_F(Database, ARestartKeepsAccountsAndEveryShapeOfNodeButNoToken) {
    Device& ann = join();
    for (const char* value : {"'leaf'", "{'a':1,'b':{'c':[1,{}]}}", "{'b':-1.5,'d':''}", "7", "null"}) {
        // A restart ends the connections, so each round needs a new client. It signs in with the
        // token from before the restart, which therefore stays valid.
        RawClient client(server.port(), Db::Main, ann.token);
        ASSERT_EQ(client.set(ann.own("U"), json(value)), Ok);
        const Value before = server.read(Db::Main, "");
        server.restart();
        // The whole tree is compared, so a shape that is stored differently from how it was held
        // in memory shows up, whether a list, an empty map or a removed node.
        EXPECT_EQ(server.read(Db::Main, ""), before);
    }
    // The server is stopped before its files are read, so they no longer change.
    server.stop();
    std::string stored;
    for (const auto& file : std::filesystem::directory_iterator(server.dataDir()))
        stored += readFile(file.path());
    EXPECT_NE(stored.find(ann.uid), std::string::npos);
    // The account's id is found in the files, but its token must not appear there in readable
    // form.
    EXPECT_EQ(stored.find(ann.token), std::string::npos);
}

TEST_F(Database, SaysWhyItCannotStart) {
    const TempFolder other;
    // A failed start returns nothing and leaves the reason in the text passed to it.
    const auto failure = [](const server::Options& options) {
        std::string error;
        EXPECT_FALSE(server::Server::start(options, error));
        return error;
    };
    using testing::HasSubstr;
    // The fixture's own server is running on this folder.
    EXPECT_THAT(failure({.port = 0, .dataDir = server.dataDir()}), HasSubstr("another server"));
    // The folder is free here, but the port is taken by the fixture's server.
    EXPECT_THAT(failure({.port = server.port(), .dataDir = other.path()}), HasSubstr("Cannot listen"));
    writeFile(other / "zimo.db", std::string(5000, '?'));
    EXPECT_THAT(failure({.port = 0, .dataDir = other.path()}), HasSubstr("not a database"));
}

TEST(Accounts, FacebookGivesOnePersonOneAccountAndTheirOwnMapping) {
    // The first two tokens belong to the same person, 17, so both must lead to one account.
    const FacebookProvider provider(
        {{"first", {"17", "Ann"}}, {"second", {"17", "Ann"}}, {"bob", {"18", "Bob"}}});
    TestServer server([&](server::Options& options) { options.facebookUrl = provider.url(); });
    const auto signIn = [](const TestServer& to, const char* accessToken) {
        return http(to.port(), "POST /auth/facebook", wire::toJson(Value::Map{{"accessToken", accessToken}}));
    };

    const Value ann = signIn(server, "first").body;
    EXPECT_EQ(ann["name"], "Ann");
    // The restart shows that the link from person to account is stored and not just remembered.
    server.restart();
    EXPECT_EQ(signIn(server, "second").body["uid"], ann["uid"]);
    EXPECT_NE(signIn(server, "bob").body["uid"], ann["uid"]);
    // The last token holds a line break and a header with a good token. It has to be refused like
    // the others and not be read as a second header.
    for (const char* wrong : {"wrong", "", "x\r\nAuthorization: Bearer first"}) {
        const HttpAnswer refused = signIn(server, wrong);
        EXPECT_EQ(refused.status, 401) << wrong;
        EXPECT_EQ(refused.body["error"], "the access token was refused") << wrong;
    }
    // This server was given no identity service, so it refuses even the token that the other one
    // accepts.
    EXPECT_EQ(signIn(TestServer(), "first").status, 401);
    // A service that cannot be asked refuses too, and the answer says why.
    const HttpAnswer unasked = signIn(
        TestServer([](server::Options& options) { options.facebookUrl = "http://127.0.0.1:1/me"; }), "first");
    EXPECT_EQ(unasked.status, 401);
    EXPECT_EQ(unasked.body["error"], "the identity service could not be reached");

    RawClient client(server.port(), Db::Main, ann["token"].asString());
    // A player may enter their own id under Mapping, and nothing else: no other value, no other
    // person's key.
    EXPECT_EQ(client.update("Mapping", Value::Map{{"17", ann["uid"]}}), Ok);
    EXPECT_EQ(client.set("Mapping/17", "somebody"), Denied);
    EXPECT_EQ(client.set("Mapping/18", ann["uid"]), Denied);
    EXPECT_EQ(client.get("Mapping/17").status, Denied);
    // Reading the entry is denied, so a swap is as well; its conflict reply would otherwise reveal
    // the value.
    EXPECT_EQ(client.swap("Mapping/17", "guess", ann["uid"]).status, Denied);
    EXPECT_EQ(client.signIn("unknown"), Denied);
}

/// An identity service that takes every connection and never says a word. It counts how many it holds
/// at once.
class SilentService {
public:
    SilentService() : address(fmt::format("http://127.0.0.1:{}/me", listener.port())) {
        // The thread starts in the body, when the listener and the list it uses have been
        // constructed.
        thread = std::jthread([this](const std::stop_token& stop) { hold(stop); });
    }

    ~SilentService() {
        thread.request_stop();
        // The thread must have ended before the list is walked, since it changes the list without
        // a lock.
        thread.join();
        // The first entry is the listener's descriptor and is left to the listener; the rest are
        // accepted connections that this class has to close.
        for (const pollfd& held : polled | std::views::drop(1))
            close(held.fd);
    }

    const std::string& url() const { return address; }
    size_t mostAtOnce() const { return peak; }

private:
    // Runs on the thread and is alone in using the list until the join. Entry 0 is the listener,
    // and each later one is a connection being held.
    void hold(const std::stop_token& stop) {
        polled.push_back({listener.descriptor(), POLLIN, 0});
        while (!stop.stop_requested()) {
            // Waiting at most 20 ms at a time lets the thread notice a stop request soon even when
            // nothing happens.
            if (poll(polled.data(), polled.size(), 20) <= 0)
                continue;
            // Goes backwards, so that erasing an entry does not shift any that are still to be
            // looked at, and stops before the listener at 0.
            for (size_t at = polled.size(); at-- > 1;) {
                char ignored[4096];
                // Whatever the peer sends is read and dropped. A result of 0 or less means that it
                // has closed or failed.
                if (polled[at].revents != 0 && read(polled[at].fd, ignored, sizeof ignored) <= 0) {
                    close(polled[at].fd);
                    polled.erase(polled.begin() + static_cast<ptrdiff_t>(at));
                }
            }
            // New connections are taken after the ended ones are removed, so a connection already
            // given up does not raise the peak.
            if (polled[0].revents & POLLIN) {
                polled.push_back({accept4(listener.descriptor(), nullptr, nullptr, SOCK_CLOEXEC), POLLIN, 0});
                // The listener's own entry is not counted.
                peak = std::max(peak.load(), polled.size() - 1);
            }
        }
    }

    // The backlog of 64 has room for the 20 sign-ins that arrive together.
    test::LoopbackListener listener{64};
    std::string address;
    std::vector<pollfd> polled;
    // Atomic because the test reads it while the thread is still running.
    std::atomic<size_t> peak = 0;
    std::jthread thread;
};

TEST(Accounts, EverySignInIsAnsweredInTimeWhenTheIdentityServiceIsSilent) {
    constexpr int signIns = 20;
    struct Case {
        int checkMs;
        int answerMs;
        int status;
        const char* error;
    };
    // Either the check gives up, or the request is answered as late before it does.
    for (const auto& [checkMs, answerMs, status, error] :
         {Case{300, 11'000, 401, "the identity service did not answer in time"},
          Case{60'000, 300, 503, "no answer in time"}}) {
        // Declared before the server, so it is destroyed after it and is there for as long as the
        // server may call it.
        const SilentService silent;
        TestServer server([&](server::Options& options) {
            options.facebookUrl = silent.url();
            options.facebookTimeoutMs = checkMs;
            options.deadlines.answerMs = answerMs;
        });
        std::array<HttpAnswer, signIns> answers;
        {
            // The inner block ends by joining the threads, so the answers are complete when they
            // are checked.
            std::vector<std::jthread> people;
            // Each thread writes to its own element of the array, so they need no lock.
            for (HttpAnswer& answer : answers)
                people.emplace_back([&] {
                    answer = http(server.port(), "POST /auth/facebook", R"({"accessToken":"token"})");
                });
        }
        for (const HttpAnswer& answer : answers) {
            // With a check limit of 300 ms and 11 seconds to answer, the check ends first and
            // gives 401. With 60 seconds and 300 ms the answer's deadline comes first and gives
            // 503.
            EXPECT_EQ(answer.status, status);
            EXPECT_EQ(answer.body["error"], error);
        }
        // Each is checked at once, so none waits behind another's time limit.
        EXPECT_EQ(silent.mostAtOnce(), signIns);
    }
}

} // namespace
} // namespace test

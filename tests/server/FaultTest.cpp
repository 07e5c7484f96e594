/*
 * Puts the server under malformed input, stalled peers, a refusing disk and sudden death, and
 * checks what other clients and the stored data show afterwards. The Faults cases use the
 * fixture's in-process server, while the deadline cases start servers of their own with altered
 * options. The sign-up limit is tested on the HTTP handler directly, with a clock that is a plain
 * variable. The Program cases run the server as a separate process, because they need real signals
 * and a resource limit on that process alone.
 */
#include "server/Hub.h"
#include "server/ServerTest.h"
#include "server/data/Accounts.h"
#include "server/net/HttpApi.h"
#include "support/ServerProcess.h"

#include <csignal>

#include <sys/resource.h>

namespace test {
namespace {

using wire::Op;
using Faults = ServerTest;

server::Credentials signUp(uint16_t port) {
    const Value account = http(port, "POST /auth/anonymous").body;
    return {account["uid"].asString(), account["token"].asString()};
}

TEST_F(Faults, JunkClosesOnlyItsOwnSocket) {
    Device& bystander = join();
    // Pads a valid request with trailing spaces, which JSON allows, so that only the length
    // varies. The text itself is 31 bytes, so frameOf(40) adds nine spaces.
    const auto frameOf = [](size_t bytes) {
        return fmt::format("{:{}}", R"({"id":1,"op":"get","path":"Rm"})", bytes);
    };
    // Each misbehaviour gets a fresh socket signed in with the bystander's own token, so the check
    // also shows that closing one socket of a user leaves that user's other socket working.
    const auto expectClosedBy = [&](auto misbehave) {
        RawClient client(server.port(), Db::Main, bystander.token);
        misbehave(client.webSocket);
        EXPECT_TRUE(client.webSocket.socket.readToEnd());
        EXPECT_EQ(bystander.main.get("Rm/r1").value, 1000);
    };
    // 1e999 is too large for a double, and each frame that holds it has a second defect as well,
    // such as an unclosed object, a trailing comma, a second value or an unusable id. The 16000
    // brackets stay below the size limit of 16384 bytes, so it is their nesting that is tested.
    // The frame of 16 * 1024 + 1 bytes is the shortest one that is too long.
    for (const std::string& frame :
         {std::string(), std::string("junk"), std::string("[1]"), std::string("\xff"),
          std::string(R"({"op":"get"})"), std::string(R"({"id":"1"})"), std::string(16000, '['),
          std::string(R"({"id":1,"v":1e999)"), std::string(R"({"id":1,"v":1e999,})"),
          std::string(R"({"id":1,"v":1e999} {})"), std::string(R"({"id":01,"v":1e999})"),
          std::string(R"({"id":1.5,"v":1e999})"), std::string(R"({"v":1e999})"),
          std::string(R"({"id":1,"v":"\x"})"), std::string("{\"id\":1,\"v\":\"\x01\"}"),
          frameOf(16 * 1024 + 1), frameOf(1 << 20)})
        expectClosedBy([&](RawWebSocket& socket) { socket.send(frame); });
    // The content is the same valid request, so the binary frame type is the sole reason to close.
    expectClosedBy([&](RawWebSocket& socket) { socket.send(frameOf(40), RawWebSocket::Binary); });
    // Written beneath the framing: the first byte sets the reserved bits and an undefined opcode,
    // the second announces a 64-bit length, the next eight give it, and the dots fill the mask.
    expectClosedBy(
        [](RawWebSocket& socket) { socket.socket.write("\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff...."); });

    // Exactly at the limit, and still answered.
    bystander.main.webSocket.send(frameOf(16 * 1024));
    EXPECT_EQ(bystander.main.nextReply().status, Ok);
    EXPECT_EQ(http(server.port(), "\x01\x02 junk").status, 400);
    EXPECT_EQ(http(server.port(), "GET /ledger").status, 404);
    EXPECT_EQ(http(server.port(), "GET /health").status, 200);
}

TEST_F(Faults, EveryHttpAnswerIsJsonAndNamesNoLibrary) {
    // Ends without the blank line that closes a request's head, so that each case can add or omit
    // headers before closing it.
    const std::string upgrade = "GET /main HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\n"
                                "Connection: Upgrade\r\n";
    const std::string key = "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n";
    const std::string refused = "not a WebSocket upgrade";
    struct Case {
        std::string request;
        int status;
        std::string error = "";
    };
    for (const auto& [request, status, error] : std::initializer_list<Case>{
             {"GET /health HTTP/1.1\r\nHost: localhost\r\n\r\n", 200},
             {"GET /nowhere HTTP/1.1\r\nHost: localhost\r\n\r\n", 404, "not found"},
             {"\x01\x02 junk\r\n\r\n", 400, "bad request"},
             {upgrade + "Sec-WebSocket-Version: 13\r\n\r\n", 400, refused},
             {upgrade + key + "\r\n", 400, refused},
             {upgrade + key + "Sec-WebSocket-Version: 8\r\n\r\n", 426,
              "only WebSocket version 13 is spoken here"},
             {"GET /main HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" + key +
                  "Sec-WebSocket-Version: 13\r\n\r\n",
              400, refused},
             {upgrade + key + "Sec-WebSocket-Version: 13\r\n\r\n", 101},
         }) {
        SCOPED_TRACE(request);
        RawSocket socket = RawSocket::connect(server.port());
        socket.write(request);
        const std::string head = socket.readThrough("\r\n\r\n").value_or("");
        EXPECT_TRUE(head.starts_with(fmt::format("HTTP/1.1 {} ", status))) << head;
        EXPECT_THAT(head, testing::HasSubstr("\r\nServer: zimo-server\r\n"));
        EXPECT_THAT(head, testing::Not(testing::ContainsRegex("[Bb]oost|[Bb]east")));
        // After a 101 the connection stays open as a WebSocket, so there is no body and no end to
        // read to.
        if (status == 101)
            continue;
        // The head has been consumed already, so what remains is the body alone. Reading to the
        // end also relies on the server closing the connection after its answer.
        const auto body = wire::parseJson(socket.readToEnd().value_or(""));
        ASSERT_TRUE(body);
        EXPECT_EQ((*body)["error"], status == 200 ? Value() : Value(error)) << wire::toJson(*body);
    }
}

TEST_F(Faults, AReaderThatNeverReadsIsDroppedAndHoldsNobodyUp) {
    // Each write is an event for each of the listens, which soon outgrows what the system buffers. So
    // many events at once go to the socket's own thread; a few, of 64 KB in all at most, the hub's thread
    // sends itself.
    for (const int listens : {12, 4, 1}) {
        SCOPED_TRACE(fmt::format("{} listens", listens));
        Device& ann = join();
        RawClient deaf(server.port(), Db::Main, ann.token);
        std::string path = ann.own("U");
        // The path grows by one level each time, so every listen is on the written node or on an
        // ancestor of it, and each write concerns them all.
        for (int depth = 0; depth < listens; ++depth)
            deaf.listen(path += "/k");
        ann.main.listen(path);

        // Some 20 MB of events in all.
        const size_t writes = 1440 / listens;
        for (size_t i = 0; i < writes; ++i)
            ASSERT_EQ(ann.main.set(path, fmt::format("{:15000}", i)), Ok);
        // The extra event is the one that a listen brings at once with the present value.
        EXPECT_EQ(ann.main.events.size(), writes + 1);
        EXPECT_TRUE(deaf.webSocket.socket.readToEnd());
    }
}

TEST_F(Faults, AReadServedAfreshOnceTheDiskRefusesLeavesWhatItsAnswerSays) {
    // What the disk is to refuse makes a user and a match of Ann's.
    Device& ann = join();
    const Value match = json("{'s':4,'O':{'u1':'" + ann.uid + "'}}");
    // The batch is held so that the sign-up and the match are visible to reads but not yet stored
    // when the requests below arrive.
    server.holdNextBatch();
    server::Credentials refused;
    server.runAtOnce([&](server::Hub& hub) {
        refused = server::signUpGuest(hub.databases());
        hub.databases().writeNode(Db::Main, {"G", "k1"}, match);
    });
    RawClient newcomer(server.port(), Db::Main, "");
    newcomer.post({.op = Op::Auth, .token = refused.token});
    newcomer.post({.op = Op::Listen, .path = "S/" + refused.uid});
    ann.main.post({.op = Op::Listen, .path = "G/k1"});
    ann.main.post({.op = Op::Listen, .path = ann.own("S") + "/n"});
    ann.main.post({.op = Op::Auth, .token = "not a token"}); // Denied at once, which keeps her signed in.
    // Both waits must come before the batch ends: requests that arrived later would find the data
    // already undone, and nothing would be served a second time.
    newcomer.awaitRead();
    ann.main.awaitRead();
    server.endHeldBatch(false);

    // Replies keep the order of the requests. The newcomer's sign-in and listen both fail, since
    // the user they rest on is gone.
    EXPECT_EQ(newcomer.nextReply().status, Denied);
    EXPECT_EQ(newcomer.nextReply().status, Denied);
    EXPECT_EQ(newcomer.get("Rm/r1").status, Denied) << "the socket is still signed in";
    EXPECT_EQ(ann.main.nextReply().status, Denied);
    EXPECT_EQ(ann.main.nextReply().status, Ok);
    EXPECT_EQ(ann.main.nextReply().status, Denied);
    EXPECT_EQ(ann.main.get(ann.own("S")).status, Ok) << "a denial taken back signed her out";

    // Only the listen that was granted afresh hears of what comes after.
    server.seed(Db::Main, "G/k1", match);
    server.seed(Db::Main, ann.own("S") + "/n", 1);
    EXPECT_THAT(ann.main.takeEvents(), ElementsAre(ann.own("S") + "/n=null", ann.own("S") + "/n=1"));
}

TEST(Deadlines, SilentSocketsAreClosed) {
    // Sets the chosen deadline and the ping interval to 20 ms and leaves the other deadlines as
    // they are, so a closed socket can be put down to the one under test.
    const auto withDeadline = [](int server::Deadlines::*deadline) {
        return [deadline](server::Options& options) {
            options.deadlines.*deadline = options.deadlines.pingEveryMs = 20;
        };
    };
    TestServer strictOnAuth(withDeadline(&server::Deadlines::authMs));
    EXPECT_TRUE(RawSocket::connect(strictOnAuth.port()).readToEnd());
    EXPECT_TRUE(RawWebSocket(strictOnAuth.port(), "/main").socket.readToEnd());
    // A request that never arrives whole is still answered.
    for (const char* start : {"POST /auth/anonymous HTTP/1.1\r\nContent-Length: 9\r\n\r\n{",
                              "GET /health HTTP/1.1\r\nHost: local"}) {
        RawSocket halfSent = RawSocket::connect(strictOnAuth.port());
        halfSent.write(start);
        const std::string answer = halfSent.readToEnd().value_or("");
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 408 ")) << answer;
        EXPECT_TRUE(wire::parseJson(answer.substr(answer.find("\r\n\r\n") + 4))
                        .value_or(Value())["error"]
                        .isString());
    }

    // Reading the raw socket beneath the WebSocket sends no pongs, so the pings go unanswered.
    TestServer strictOnPongs(withDeadline(&server::Deadlines::pongMs));
    RawClient client(strictOnPongs.port(), Db::Main, strictOnPongs.signUp().token);
    EXPECT_TRUE(client.webSocket.socket.readToEnd());
}

TEST(Deadlines, ASocketThatAnswersOutlivesThemAndAJumpOfTheClock) {
    // Both deadlines come to 20 * 100 = 2000 ms. The loop runs until 110 pings are answered, some
    // 2200 ms, so it outlasts them.
    constexpr int patienceInPings = 100;
    TestServer server([](server::Options& options) {
        options.deadlines = {
            .pingEveryMs = 20, .authMs = 20 * patienceInPings, .pongMs = 20 * patienceInPings};
    });
    RawClient client(server.port(), Db::Main, server.signUp().token);
    server.advance(1'000'000'000);
    while (client.webSocket.pingsAnswered < patienceInPings + 10)
        ASSERT_EQ(client.get("Rm/r1").status, Ok);
}

TEST(SignUps, AreLimitedPerAddressExceptForLoopback) {
    TempFolder folder;
    std::string error;
    server::Databases databases;
    auto store = server::openStore(folder.path(), {.syncToDisk = false}, databases, error);
    int64_t nowMs = 0;
    server::Hub hub(databases, std::move(store), [&] { return nowMs; });
    server::HttpApi api(
        hub, [&] { return nowMs; }, nullptr);
    // Returns how many of 50 sign-ups succeed. The callback refers to the local count, so every
    // answer has to arrive before the return; the commit after each request sees to that.
    const auto admitted = [&](const char* address) {
        int count = 0;
        for (int i = 0; i < 50; ++i) {
            api.handle({.method = "POST", .path = "/auth/anonymous", .address = address},
                       [&](const server::HttpResponse& response) { count += response.status == 200; });
            hub.commit();
        }
        return count;
    };
    EXPECT_EQ(admitted("192.0.2.1"), 30);
    EXPECT_EQ(admitted("192.0.2.2"), 30);
    EXPECT_EQ(admitted(""), 50);
    nowMs += 3'600'000;
    EXPECT_EQ(admitted("192.0.2.1"), 30);

    // The hour is the last one, wherever the clock's hours begin.
    nowMs = 2 * 3'600'000 - 1;
    // The first sign-ups come at 7,199,999 ms, just before a clock hour begins. At 7,200,001 a new
    // hour has begun and they still count, as they do at 10,799,998, which is 3,599,999 ms later.
    // One more millisecond completes the hour and frees all 30, so the refused attempts in between
    // were not counted.
    EXPECT_EQ(admitted("192.0.2.3"), 30);
    nowMs += 2;
    EXPECT_EQ(admitted("192.0.2.3"), 0);
    nowMs += 3'600'000 - 3;
    EXPECT_EQ(admitted("192.0.2.3"), 0);
    nowMs += 1;
    EXPECT_EQ(admitted("192.0.2.3"), 30);
}

TEST(Program, KeepsEveryAcknowledgedWriteWhenKilledUnderWrites) {
    const TempFolder folder;
    server::Credentials user;
    int64_t acknowledged = 0;
    for (int run = 0; run < 4; ++run) {
        ServerProcess program(folder.path());
        if (run == 0)
            user = signUp(program.port());
        RawClient client(program.port(), Db::Main, user.token);
        const int64_t stored = client.get("S/" + user.uid + "/n").value.value().asInt();
        // More may be stored than was acknowledged, because the kill can fall between storing a
        // write and delivering its reply. Less would mean a lost write.
        ASSERT_GE(stored, acknowledged);
        ASSERT_EQ(client.get("U/" + user.uid + "/n").value.value().asInt(), stored) << "an update was torn";

        int64_t sent = acknowledged = stored;
        const auto sendNext = [&] {
            ++sent;
            client.post(
                {.op = Op::Update,
                 .value = Value::Map{{"S/" + user.uid + "/n", sent}, {"U/" + user.uid + "/n", sent}}});
        };
        // Keeps 20 updates in flight: each Ok reply below sends one more, so the kill always lands
        // among unanswered writes.
        while (sent < stored + 20)
            sendNext();
        for (; client.nextReply().status == Ok; sendNext()) {
            // The runs kill after 50, 57, 64 and 71 replies, to vary the moment. Replies that were
            // already on their way are still counted afterwards, until reading one fails.
            if (++acknowledged == stored + 50 + 7 * run)
                program.end(SIGKILL);
        }
        ASSERT_GE(acknowledged, stored + 50);
    }
}

TEST(Program, ChangesNothingWhenTheDiskRefusesAndStopsCleanly) {
    const TempFolder folder;
    ServerProcess program(folder.path());
    // Lowers only the soft limit and keeps the hard one unlimited, so that it can be raised again.
    // A write past the limit also raises SIGXFSZ, which ends a process by default, so the program
    // must not leave that signal at its default if it is to answer.
    const auto limitFileSize = [&](rlim_t bytes) {
        const rlimit limit{bytes, RLIM_INFINITY};
        ASSERT_EQ(prlimit(program.pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
    };
    Device ann(program.port(), signUp(program.port()));
    Device bob(program.port(), signUp(program.port()));
    const std::string wallet = ann.own("S") + "/c";
    const char* request = "m~2~1~Name~1~1~IN~405~7";
    ann.main.set(wallet, 5000);
    bob.main.set(bob.own("S") + "/c", 5000);
    ann.lobby.set(ann.own("cmd"), request);
    ann.main.listen(wallet);
    // Discards the listen's first event, so that the later checks see changes only.
    ann.main.takeEvents();

    limitFileSize(0);
    EXPECT_EQ(ann.main.set(wallet, 1), Unavailable);
    EXPECT_EQ(bob.lobby.set(bob.own("cmd"), request), Unavailable);
    EXPECT_EQ(http(program.port(), "POST /auth/anonymous").status, 503);
    EXPECT_EQ(ann.main.get(wallet).value, 5000);
    EXPECT_EQ(ann.lobby.get(ann.own("ps")).value, Value());
    EXPECT_THAT(ann.main.takeEvents(), IsEmpty());

    limitFileSize(RLIM_INFINITY);
    // The very request that was refused now goes through, and Ann's single event shows that her
    // refused write of 1 was never announced.
    EXPECT_EQ(bob.lobby.set(bob.own("cmd"), request), Ok);
    EXPECT_THAT(ann.main.takeEvents(), ElementsAre(wallet + "=4000"));
    EXPECT_EQ(program.end(SIGTERM), 0);
}

} // namespace
} // namespace test

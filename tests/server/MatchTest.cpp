/*
 * Drives a running test server through simulated devices and checks how matches are queued for,
 * opened, played, ranked, paid out and deleted. A device files a request or fills a room in the
 * lobby database, the server answers under the device's own "ps" node with a match id, and moves
 * are then written to "G/<id>". The Matches fixture holds the path of the current match, which
 * play(), or a test itself, must set before write(), node() or places() can be used. Rooms builds
 * on it for matches that start from a shared room instead of a queue. Time passes through
 * server.advance(), so deadlines are checked to the millisecond.
 */
#include "server/ServerTest.h"

#include <limits>

#include <fmt/ranges.h>

namespace test {
namespace {

constexpr int64_t minuteMs = 60'000;

class Matches : public ServerTest {
protected:
    // The node a request is filed under depends on the seat count, while the request text knows
    // just 2 and 4. Three and four seats therefore give different nodes but the same leading
    // "m~4".
    static std::string commandFor(int seats) { return seats == 2 ? "cmd" : seats == 3 ? "cmd3P" : "cmd4"; }

    Device& search(Device& device, int seats, int betRoom = 1, const char* name = "Ann") {
        // Three seats are asked for as 4, so such a request lands in the same queue as one for
        // four seats. With seats 3, betRoom 1 and the default name the text is
        // "m~4~1~Ann~5~1~IN~405~7".
        const auto text = fmt::format("m~{}~{}~{}~5~1~IN~405~7", seats == 2 ? 2 : 4, betRoom, name);
        EXPECT_EQ(device.lobby.set(device.own(commandFor(seats)), text), Ok);
        return device;
    }

    bool waits(const Device& device, int seats) {
        // A request counts as waiting as long as its node exists. The server removes the node when
        // the request is matched, dropped or lapsed, so a false result alone doesn't tell which of
        // these happened.
        return !server.read(Db::Lobby, device.own(commandFor(seats))).isNull();
    }

    int askForComputers(const std::string& token) {
        return http(server.port(), "POST /functions/requestForBot", R"({"data":{"text":""}})", token).status;
    }

    // Null until the server has opened a match for this device, which makes it a check for "no
    // match yet" as well.
    Value answer(const Device& device) { return server.read(Db::Lobby, device.own("ps")); }

    /// Seats new people first and computers after them.
    void play(int seats, int people) {
        // Earlier devices must go first, because write() finds a seat's device by its index here.
        // Tests that call play() repeatedly would otherwise address people of the previous match.
        devices.clear();
        for (int i = 0; i < people; ++i)
            search(join(), seats);
        // Fills the seats that people left free. When people equals seats the match is already
        // open by now, and the status is ignored on purpose of both cases sharing this path.
        askForComputers(devices[0].token);
        match = "G/" + answer(devices[0])["id"].asString();
    }

    /// The person in seat p1 to p4 updates the match.
    wire::Status write(int seat, const std::string& values) {
        // Seat p1 is devices[0], which holds because people are seated in the order they joined.
        // It works just for seats held by people: after play(4, 3) there is no device for seat 4.
        return devices[seat - 1].main.update(match, json(values));
    }

    // State 3 marks a seat that has left. A seat may write it for itself, also when it isn't its
    // turn.
    void leave(int seat) { EXPECT_EQ(write(seat, fmt::format("{{'O/P/p{}/s':3}}", seat)), Ok); }
    Value node(const std::string& path) { return server.read(Db::Main, match + '/' + path); }

    // Joins the four places in order of rank, for example "p4p1" while two seats are placed.
    // Places not yet taken are empty and add nothing.
    std::string places() {
        std::string seats;
        for (const char* place : {"w1", "w2", "w3", "w4"})
            seats += node("O/W")[place].asString();
        return seats;
    }

    struct Step {
        int seat;
        std::string values;
        wire::Status expected;
    };

    // Steps run in order against the same match and build on each other: an accepted step changes
    // what the following ones may do, so reordering a table changes its meaning.
    void expectSteps(std::initializer_list<Step> steps) {
        for (const Step& step : steps)
            EXPECT_EQ(write(step.seat, step.values), step.expected) << 'p' << step.seat << ' ' << step.values;
    }

    std::string match;
};

TEST_F(Matches, AFullQueueBecomesAMatch) {
    Device& ann = join();
    // Gives ann earlier statistics, to see what the match takes over: p and w arrive in O/U/M1
    // below, the unknown field doesn't, and s and bs start at 0.
    ann.main.update(ann.own("S"), json("{'l':3,'M':{'p':9,'w':4,'junk':1}}"));
    search(ann, 2);
    Device& elsewhere = search(join(), 2, 2);
    // The name contains the separator of the request text. The answer below still shows "Bob~2"
    // whole, followed by the right avatar and country, so the extra "~" must not shift the later
    // fields.
    Device& bob = search(join(), 2, 1, "Bob~2");

    const std::string key = answer(bob)["id"].asString();
    match = "G/" + key;
    EXPECT_EQ(answer(bob), json("{'m':false,'id':'" + key +
                                "','w':'p2','s':1,'g':0,'p':2,'r':7,'n1':'Ann',"
                                "'av1':'5','c1':'IN','n2':'Bob~2','av2':'5','c2':'IN'}"));
    EXPECT_EQ(answer(ann)["w"], "p1");
    EXPECT_EQ(node("s"), 2);
    EXPECT_EQ(node("O/u2"), bob.uid);
    EXPECT_EQ(node("O/P"), json("{'p1':{'s':1,'k':0,'b':-1,'z':''},'p2':{'s':1,'k':0,'b':-1,'z':''}}"));
    // Two fees of 1000 make a pot of 2000, and with two seats the first place gets it whole.
    EXPECT_EQ(node("O/W"), json("{'w1':'','w2':'','w3':'','w4':'','c1':2000,'c2':0,'c3':0,'c4':0}"));
    EXPECT_EQ(node("O/U/c"), 2);
    EXPECT_EQ(node("O/U/M1"), json("{'p':9,'w':4,'s':0,'bs':0}"));
    EXPECT_EQ(node("M"), json("{'u':'p1','c':0,'t':1800000000000,'m':'-1','a':'','tc':-1,'sk':'',"
                              "'e':77,'f':78,'g':79,'h':80,'i':85,'j':86,'k':87,'l':88,"
                              "'n':-1,'o':-1,'p':-1,'q':-1,'r':-1,'s':-1,'v':-1,'w':-1}"));
    // The fee is taken from the two who were matched. The third person asked for another bet room,
    // so that request keeps waiting and costs nothing.
    EXPECT_THAT((std::array{coins(ann), coins(bob), coins(elsewhere)}), ElementsAre(4000, 4000, 5000));
    EXPECT_THAT((std::array{waits(ann, 2), waits(bob, 2), waits(elsewhere, 2)}),
                ElementsAre(false, false, true));
    EXPECT_EQ(bob.main.get(match).status, Ok);
    EXPECT_EQ(elsewhere.main.get(match + "/M").status, Denied);
    EXPECT_EQ(elsewhere.main.set(match + "/C/m1", "1"), Denied);
}

TEST_F(Matches, ThePotIsSharedByPlaceWithTheRemainderToTheFirst) {
    server.seed(Db::Main, "Rm/r1", 1001);
    // The second place gets 30 percent and, with four seats, the third gets 20 percent, both
    // rounded down. Four fees of 1001 make 4004: 1201 and 800 go to the lower places and the first
    // gets the remaining 2003. With three seats 3003 splits into 900 and 2103.
    for (const auto& [seats, prizes] : {std::pair{3, std::array{2103, 900, 0}}, {4, {2003, 1201, 800}}}) {
        play(seats, 1);
        for (int place = 0; place < 3; ++place)
            EXPECT_EQ(node(fmt::format("O/W/c{}", place + 1)), prizes[place]);
        // The second seat's pieces start at 81 here, but at 85 in a match for two, as
        // AFullQueueBecomesAMatch shows.
        EXPECT_EQ(node("M/i"), 81);
        EXPECT_EQ(coins(devices[0]), 3999);
    }
}

TEST_F(Matches, BadRequestsAreDropped) {
    Device& ann = join();
    for (const char* request :
         {"'m~2~1~A~5~1~IN~405'", "'x~2~1~A~5~1~IN~405~7'", "'m~4~1~A~5~1~IN~405~7'",
          "'m~2~10~A~5~1~IN~405~7'", "'m~2~3~A~5~1~IN~405~7'", "'m~2~1~A~5~1~IN~405~x'", "''", "{'a':1}"}) {
        // A good request is filed first, so that the bad one has something to replace. The write
        // itself succeeds, yet afterwards nothing waits: neither the bad request nor the good one
        // before it.
        search(ann, 2);
        EXPECT_EQ(ann.lobby.set(ann.own("cmd"), json(request)), Ok);
        EXPECT_FALSE(waits(ann, 2)) << request;
    }
    // Asking for computers without a waiting request is no error, it just opens no match. A wrong
    // token is refused before that.
    EXPECT_EQ(askForComputers(ann.token), 200);
    EXPECT_EQ(askForComputers("wrong"), 401);
    EXPECT_EQ(answer(ann), Value());

    search(ann, 2);
    // The wallet falls short after the request was accepted, so it has to be checked again when
    // the queue fills. Ann is dropped, while bob keeps his place and his coins.
    setCoins(ann, 999);
    Device& bob = search(join(), 2);
    EXPECT_FALSE(waits(ann, 2));
    EXPECT_TRUE(waits(bob, 2));
    EXPECT_EQ(coins(bob), 5000);
}

TEST_F(Matches, ComputersAreAskedForWithTheTokenSchemeInAnyCase) {
    for (const auto& [scheme, expected] :
         std::initializer_list<std::pair<const char*, int>>{{"Bearer ", 200},
                                                            {"bearer ", 200},
                                                            {"BEARER ", 200},
                                                            {"Bearer   ", 200},
                                                            {"Bearer", 401},
                                                            {"Basic ", 401},
                                                            {"Bearer\t", 401},
                                                            {"", 401}}) {
        Device& ann = search(join(), 2);
        const std::string authorization = scheme + ann.token;
        EXPECT_EQ(httpAuthorized(server.port(), "POST /functions/requestForBot", R"({"data":{"text":""}})",
                                 authorization)
                      .status,
                  expected)
            << authorization;
        EXPECT_EQ(answer(ann).isNull(), expected != 200) << authorization;
        // Where the call was refused, ann's request still waits. Left there, it would pair up with
        // the next person's and open a match without computers, which would spoil the check of the
        // next answer.
        ann.lobby.set(ann.own("cmd"), Value());
    }
}

TEST_F(Matches, AFeeBelowNothingOrBeyondAnyPotOpensNoBetRoom) {
    Device& ann = join();
    // With the largest possible wallet a refusal can't come from too few coins, so it has to come
    // from the fee.
    setCoins(ann, std::numeric_limits<int64_t>::max());
    // The last fee fits into 64 bits, but two of them make 2^63, one more than the largest
    // int64_t. The pot has to be checked without overflowing.
    for (const Value& fee :
         {Value(-1), Value(std::numeric_limits<int64_t>::min()), Value(int64_t{1} << 62)}) {
        server.seed(Db::Main, "Rm/r1", fee);
        search(ann, 2);
        EXPECT_FALSE(waits(ann, 2)) << wire::toJson(fee);
    }
    server.seed(Db::Main, "Rm/r1", 1'000'000'000'000'000);
    search(ann, 2);
    EXPECT_TRUE(waits(ann, 2));
}

TEST_F(Matches, RequestsWaitInOneQueueUntilTheyLapse) {
    const auto list = [&] { return server.read(Db::Lobby, "M_4_1"); };
    // The second request replaces the first, although it is filed under another node, so a device
    // waits in one queue at a time.
    Device& ann = search(search(join(), 2), 4);
    EXPECT_FALSE(waits(ann, 2));
    server.advance(10'000);
    Device& bob = search(join(), 3);
    // Ann asked for four seats and bob for three, and both stand in the same list in order of
    // arrival.
    EXPECT_EQ(list(), Value(Value::Map{{"uid", ann.uid}, {"uid1", bob.uid}}));

    // Ann has waited 10,000 + 19,999 = 29,999 ms here, one short of the 30 seconds after which a
    // request lapses. Bob came ten seconds later, so he outlasts her and moves up to the first
    // entry.
    server.advance(19'999);
    EXPECT_TRUE(waits(ann, 4));
    server.advance(1);
    EXPECT_FALSE(waits(ann, 4));
    EXPECT_EQ(list(), Value(Value::Map{{"uid", bob.uid}}));

    bob.lobby.set(bob.own("cmd3P"), Value());
    EXPECT_EQ(list(), Value());

    search(bob, 3);
    ann.lobby.listen("M_4_1");
    // Closing the connection withdraws the request that was filed over it. Ann's listener sees the
    // list vanish.
    bob.lobby.webSocket.socket.close();
    EXPECT_EQ(wire::parseJson(ann.lobby.webSocket.receive().value()),
              json("{'type':'value','path':'M_4_1','value':null}"));

    search(ann, 4);
    // Requests don't survive a restart, as the lobby starts empty.
    server.restart();
    EXPECT_EQ(server.read(Db::Lobby, ""), Value());
}

TEST_F(Matches, OneWriteFilesOneRequestAtMost) {
    Device& ann = join();
    // Both queues are left one person short of full. If a single write could file two requests,
    // ann would complete two matches at once and pay two fees.
    search(join(), 2);
    for (int i = 0; i < 3; ++i)
        search(join(), 4);
    const auto request = [](int seats) { return fmt::format("m~{}~1~Ann~5~1~IN~405~7", seats == 2 ? 2 : 4); };

    for (const Value& both :
         {Value(Value::Map{{ann.own("cmd"), request(2)}, {ann.own("cmd4"), request(4)}}),
          Value(Value::Map{{ann.own("cmd"), request(2)}, {ann.own("cmd3P"), request(3)}})}) {
        EXPECT_EQ(ann.lobby.update("", both), Denied) << both;
        EXPECT_FALSE(waits(ann, 2) || waits(ann, 3) || waits(ann, 4));
    }
    // Clearing another command in the same write is allowed, since it files nothing.
    EXPECT_EQ(ann.lobby.update("", Value::Map{{ann.own("cmd"), request(2)}, {ann.own("cmd4"), Value()}}), Ok);
    EXPECT_EQ(answer(ann)["p"], 2);
    EXPECT_EQ(coins(ann), 4000);
    EXPECT_THAT((std::array{coins(devices[2]), coins(devices[3]), coins(devices[4])}), testing::Each(5000));
}

TEST_F(Matches, OnlyTheMovingSeatRollsAndMoves) {
    play(3, 3);
    // A roll is written as "value~count", where the count must equal the current M/c: "6~0" fits
    // before the first move, "6~1" doesn't. A move must raise M/c by exactly one, carry the
    // server's timestamp and name a seat of this match. To finish with state 4, a seat needs its
    // four pieces on its own last cell, which for p2 is 64: one piece on 63 is too few, and 57 is
    // the last cell of p1.
    expectSteps({
        {2, "{'D':'6~0'}", Denied},
        {1, "{'D':'7~0'}", Denied},
        {1, "{'D':'0~0'}", Denied},
        {1, "{'D':'6~1'}", Denied},
        {1, "{'D':'6~0'}", Ok},
        {2, "{'M/u':'p2','M/c':1,'M/t':{'.sv':'timestamp'}}", Denied},
        {1, "{'M/u':'p2'}", Denied},
        {1, "{'M/u':'p2','M/c':2,'M/t':{'.sv':'timestamp'}}", Denied},
        {1, "{'M/u':'p4','M/c':1,'M/t':{'.sv':'timestamp'}}", Denied},
        {1, "{'M/c':1,'M/t':{'.sv':'timestamp'},'M/e':93}", Denied},
        {1, "{'M/c':1,'M/t':{'.sv':'timestamp'},'M/e':null}", Denied},
        {1, "{'M/c':1,'M/t':{'.sv':'timestamp'},'M/r':1}", Denied},
        {1, "{'M/c':1,'M/t':{'.sv':'timestamp'},'M/junk':1}", Denied},
        {1, "{'M/u':'p2','M/c':1,'M/t':{'.sv':'timestamp'},'M/m':'1,77,1,1,0','M/e':1}", Ok},
        {1, "{'M/u':'p1','M/c':2,'M/t':{'.sv':'timestamp'}}", Denied},
        {3, "{'C/m3':'chat_привет'}", Ok},
        {3, "{'C/m2':'1'}", Denied},
        {3, "{'C/m3':'" + std::string(257, 'x') + "'}", Denied},
        {3, "{'C':'x'}", Denied},
        {2, "{'s':4}", Denied},
        {2, "{'O/W/w1':'p2'}", Denied},
        {2, "{'O/u1':'me'}", Denied},
        {2, "{'O/P/p1':null}", Denied},
        {2, "{'O/P/p4/s':1}", Denied},
        {2, "{'O/P/p1/s':3}", Denied},
        {2, "{'O/P/p2/k':1}", Denied},
        {2, "{'M/c':2,'M/t':{'.sv':'timestamp'},'M/i':64,'M/j':64,'M/k':64,'M/l':63,'O/P/p2/s':4}", Denied},
        {2, "{'M/c':2,'M/t':{'.sv':'timestamp'},'M/i':57,'M/j':57,'M/k':57,'M/l':57,'O/P/p2/s':4}", Denied},
        {2, "{'M/u':'p3','M/c':2,'M/t':{'.sv':'timestamp'},'M/m':''}", Ok},
        {2, "{'O/P/p2/s':3}", Ok},
        {2, "{'O/P/p2/s':1}", Denied},
    });
    EXPECT_EQ(devices[0].main.set(match, Value()), Denied);
}

TEST_F(Matches, ASeatThatLeftOnItsTurnIsPlayedOnlyByAClaimant) {
    play(3, 3);
    // Leaving doesn't pass the turn on, and the seat that left can't use it either. The turn stays
    // put until another member claims the seat, which takes the same 30 seconds as for a silent
    // one.
    expectSteps({{1, "{'O/P/p1/s':3}", Ok},
                 {1, "{'D':'6~0'}", Denied},
                 {1, "{'M/u':'p2','M/c':1,'M/t':{'.sv':'timestamp'}}", Denied},
                 {2, "{'O/P/p1/b':1,'O/P/p1/z':'p2'}", Denied}});
    server.advance(30'000);
    expectSteps({{2, "{'O/P/p1/b':1,'O/P/p1/z':'p2'}", Ok},
                 {1, "{'M/u':'p2','M/c':1,'M/t':{'.sv':'timestamp'}}", Denied},
                 {2, "{'M/u':'p2','M/c':1,'M/t':{'.sv':'timestamp'}}", Ok}});
}

TEST_F(Matches, ASilentSeatIsClaimedAfterThirtySeconds) {
    play(3, 3);
    const auto entry = [](int seat, int bot, const char* proxy) {
        return fmt::format("{{'O/P/p{}':{{'s':1,'k':0,'b':{},'z':'{}'}}}}", seat, bot, proxy);
    };
    server.advance(29'999);
    // A seat may hand itself to the computer at once, whereas others have to wait for the full 30
    // seconds.
    expectSteps({{1, entry(1, 1, ""), Ok}, {2, entry(1, 1, "p2"), Denied}, {2, entry(1, -1, ""), Denied}});
    server.advance(1);
    // A claim has to concern the seat whose turn it is and name the claimant. A later claim
    // replaces an earlier one, so p3 loses the seat to p2. The proxy may claim again right after
    // its own move, although that move restarted the clock, but it can't make the seat leave. The
    // owner gets the seat back by writing -1 and no proxy.
    expectSteps({
        {2, entry(3, 1, "p2"), Denied},
        {2, entry(1, 1, "p3"), Denied},
        {1, entry(1, 1, "p1"), Denied},
        {3, entry(1, 1, "p3"), Ok},
        {2, entry(1, 1, "p2"), Ok},
        {3, "{'D':'6~0'}", Denied},
        {3, "{'O/P/p1/z':''}", Denied},
        {2, "{'D':'6~0'}", Ok},
        {2, "{'M/c':1,'M/t':{'.sv':'timestamp'},'M/e':1}", Ok},
        {2, entry(1, 1, "p2"), Ok},
        {2, "{'O/P/p1/s':3}", Denied},
        {2, "{'O/P/p1/z':''}", Ok},
        {2, "{'D':'5~1'}", Denied},
        {1, entry(1, -1, ""), Ok},
    });
}

TEST_F(Matches, MovesAreDatedByTheServerSoNoTurnIsTakenEarlyOrShielded) {
    play(3, 3);
    const auto move = [](const char* next, const std::string& count, const std::string& time) {
        return fmt::format("{{'M/u':'{}','M/c':{},'M/m':'','M/t':{}}}", next, count, time);
    };
    const std::string now = "{'.sv':'timestamp'}";
    const auto at = [&](int64_t offsetMs) { return std::to_string(server.nowMs() + offsetMs); };
    // The server adds the increment to the stored count, so add(1) passes wherever the literal
    // next count would, and add(2) is denied like any other skipped count.
    const auto add = [](int by) { return fmt::format("{{'.sv':{{'increment':{}}}}}", by); };
    const char* claimSecond = "{'O/P/p2/b':1,'O/P/p2/z':'p1'}";
    // A date in the past would let a seat be claimed early, and one in the future would shield it
    // from claims. So anything but the server's own time is denied, and so is a move that leaves
    // the time out.
    expectSteps({
        {1, move("p2", "1", at(-minuteMs)), Denied},
        {1, move("p2", "1", at(minuteMs)), Denied},
        {1, move("p2", "1", now), Ok},
        {2, move("p3", add(2), now), Denied},
        {2, move("p3", add(1), "null"), Denied},
        {2, move("p3", add(1), now), Ok},
        {3, "{'M/u':'p1','M/c':2,'M/m':''}", Denied},
        {3, move("p1", "3", now), Ok},
        {1, move("p2", add(1), now), Ok},
        {1, claimSecond, Denied},
    });
    // The wait counts from p1's last move, which gave p2 the turn, so the claim is denied at
    // 29,999 ms and accepted one millisecond later.
    server.advance(29'999);
    expectSteps({{1, claimSecond, Denied}});
    server.advance(1);
    expectSteps({{1, claimSecond, Ok}, {1, move("p3", add(1), now), Ok}});
    // Five moves were accepted: one by p2, one by p3, two by p1 for itself and one by p1 for p2.
    EXPECT_EQ(node("M/c"), 5);
    EXPECT_EQ(node("M/t"), server.nowMs());
}

TEST_F(Matches, ComputerSeatsAlwaysHaveAPersonToPlayThem) {
    play(4, 3);
    EXPECT_EQ(answer(devices[2])["av4"], "robo_avtar1");
    EXPECT_EQ(node("O/P/p4"), json("{'s':1,'k':0,'b':1,'z':'p1'}"));
    // Giving up a computer seat hands it to the next person instead of leaving it without a proxy,
    // since nobody else would play it.
    EXPECT_EQ(write(1, "{'O/P/p4/z':''}"), Ok);
    EXPECT_EQ(node("O/P/p4/z"), "p2");

    server.advance(30'000);
    EXPECT_EQ(write(2, "{'O/P/p1/b':1,'O/P/p1/z':'p2'}"), Ok);
    leave(2);
    // Both seats that p2 played lose their proxy. The computer seat goes on to p3, but p1's seat
    // belongs to a person who is still in the match, so it is left free.
    EXPECT_EQ(node("O/P/p4/z"), "p3");
    EXPECT_EQ(node("O/P/p1/z"), "");

    leave(3);
    // With p2 and p3 gone, p1 is the last person left, so giving the seat up returns it to p1.
    EXPECT_EQ(write(1, "{'O/P/p4/z':''}"), Ok);
    EXPECT_EQ(node("O/P/p4/z"), "p1");
    leave(1);
    EXPECT_EQ(node("s"), 4);
    // Those who left are ranked from the bottom in the order of leaving: p2 went first and is
    // fourth, then p3 and p1. The computer comes first.
    EXPECT_EQ(places(), "p4p1p3p2");
}

TEST_F(Matches, ASeatThatLeftPlaysNoSeatAsAProxy) {
    play(4, 3);
    leave(2);
    // Hands the turn over with the next move count and then waits 30 seconds, so that the seat now
    // on turn can be claimed at once.
    const auto turnTo = [&](int mover, const char* seat) {
        EXPECT_EQ(write(mover, fmt::format("{{'M/u':'{}','M/c':{},'M/t':{{'.sv':'timestamp'}}}}", seat,
                                           node("M/c").asInt() + 1)),
                  Ok);
        server.advance(30'000);
    };
    // Another member may still name itself, but the seat goes on as if that proxy had left just now.
    turnTo(1, "p4");
    EXPECT_EQ(write(2, "{'O/P/p4/z':'p2'}"), Ok);
    EXPECT_EQ(node("O/P/p4/z"), "p3");
    EXPECT_EQ(write(2, "{'D':'6~1'}"), Denied);
    turnTo(3, "p3");
    // The write is accepted but takes no effect as a claim: p3's proxy ends up empty and p2 still
    // can't roll. A member who hasn't left can claim the seat right after.
    EXPECT_EQ(write(2, "{'O/P/p3/b':1,'O/P/p3/z':'p2'}"), Ok);
    EXPECT_EQ(node("O/P/p3/z"), "");
    EXPECT_EQ(write(2, "{'D':'6~2'}"), Denied);
    EXPECT_EQ(write(1, "{'O/P/p3/b':1,'O/P/p3/z':'p1'}"), Ok);
    EXPECT_EQ(write(1, "{'D':'6~2'}"), Ok);
}

TEST_F(Matches, FinishersArePlacedAtOnceAndTheEndComesAfterItsPlaces) {
    play(4, 2);
    expectSteps(
        {{1, "{'M/u':'p4','M/c':1,'M/t':{'.sv':'timestamp'}}", Ok},
         {1,
          "{'M/u':'p1','M/c':2,'M/t':{'.sv':'timestamp'},'M/r':76,'M/s':76,'M/v':76,'M/w':76,'O/P/p4/s':4}",
          Ok},
         {1,
          "{'M/u':'p2','M/c':3,'M/t':{'.sv':'timestamp'},'M/e':57,'M/f':57,'M/g':57,'M/h':57,'O/P/p1/s':4}",
          Ok}});
    EXPECT_EQ(places(), "p4p1");
    EXPECT_EQ(node("s"), 2);
    // A seat that has finished no longer plays for computers, so p3 passes from p1 to p2.
    EXPECT_EQ(node("O/P/p3/z"), "p2");

    RawClient& watcher = devices[0].main;
    for (const char* path : {"/s", "/O/W/w4", "/M/u"})
        watcher.listen(match + path);
    // Drops the events that came with listening, so that the next ones stem from the final move
    // alone.
    watcher.takeEvents();
    EXPECT_EQ(
        write(
            2,
            "{'M/u':'','M/c':4,'M/t':{'.sv':'timestamp'},'M/i':64,'M/j':64,'M/k':64,'M/l':64,'O/P/p2/s':4}"),
        Ok);
    // Whoever sees state 4 can rely on the places being complete, because the last place is sent
    // before it. The paths were listened to in a different order, so this order isn't that of the
    // subscriptions.
    EXPECT_THAT(watcher.takeEvents(),
                ElementsAre(match + "/M/u=\"\"", match + "/O/W/w4=\"p3\"", match + "/s=4"));
    EXPECT_EQ(places(), "p4p1p2p3");
    // State 4 closes the match for writing, chat included.
    EXPECT_EQ(write(2, "{'C/m2':'1'}"), Denied);
}

TEST_F(Matches, ASeatThatLeftWinsNothingAndItsShareGoesToTheFirst) {
    const char* firstFinishes =
        "{'M/u':'p2','M/c':1,'M/t':{'.sv':'timestamp'},'M/e':57,'M/f':57,'M/g':57,'M/h':57,'O/P/p1/s':4}";
    struct Case {
        int seats;
        int people;
        bool firstFinishes;
        std::vector<int> leavers; ///< In the order of their leaving.
        std::string places;
        std::array<int64_t, 4> prizes;
    };
    // A pot of 4000 splits into 2000, 1200 and 800. In the first row p4 is third but has left, so
    // its 800 go to the first, who gets 2800. In the second row three have left and the first gets
    // 4000. Computers do keep their prizes, as the fifth row shows.
    for (const auto& [seats, people, finishes, leavers, expectedPlaces, prizes] : std::initializer_list<Case>{
             {4, 4, false, {3, 4}, "p1p2p4p3", {2800, 1200, 0, 0}},
             {4, 4, false, {4, 3, 2}, "p1p2p3p4", {4000, 0, 0, 0}},
             {4, 4, true, {4, 2}, "p1p3p2p4", {2800, 1200, 0, 0}},
             {3, 3, false, {2}, "p1p3p2", {2100, 900, 0, 0}},
             {4, 2, false, {2}, "p1p3p4p2", {2000, 1200, 800, 0}},
             {2, 2, false, {1}, "p2p1", {2000, 0, 0, 0}},
         }) {
        SCOPED_TRACE(fmt::format("{} seats, {} left", seats, fmt::join(leavers, " then ")));
        play(seats, people);
        if (finishes) {
            EXPECT_EQ(write(1, firstFinishes), Ok);
        }
        for (const int seat : leavers)
            leave(seat);
        // If enough seats are still playing, the match goes on after the last one left. Ten idle
        // minutes then end it and rank the rest.
        if (node("s") != 4)
            server.advance(10 * minuteMs);
        EXPECT_EQ(node("s"), 4);
        EXPECT_EQ(places(), expectedPlaces);
        for (int place = 0; place < 4; ++place)
            EXPECT_EQ(node(fmt::format("O/W/c{}", place + 1)), prizes[place]) << "c" << place + 1;
    }
}

TEST_F(Matches, AMatchEndsWhenOnlyComputersPlay) {
    play(3, 1);
    // Moves a piece of p3 forward, so that the two computers differ in distance and p3 is ranked
    // before p2. The person who left comes last.
    EXPECT_EQ(write(1, "{'M/u':'p2','M/c':1,'M/t':{'.sv':'timestamp'},'M/n':27}"), Ok);
    leave(1);
    EXPECT_EQ(places(), "p3p2p1");
}

TEST_F(Matches, AnIdleMatchIsRankedByDistanceAndDeletedADayLater) {
    play(4, 4);
    server.advance(9 * minuteMs);
    // Steps: p1 51, p2 52 in its home column, p3 26 on the ring's odd cell, p4 27 beyond it.
    EXPECT_EQ(write(1, "{'M/c':1,'M/t':{'.sv':'timestamp'},'M/e':51,'M/i':59,'M/n':58,'M/r':14}"), Ok);
    server.advance(9 * minuteMs);
    EXPECT_EQ(node("s"), 2);
    server.restart();
    // The idle time starts anew with the restart. Nine minutes had already passed since the move,
    // yet the match lasts another full ten.
    server.advance(10 * minuteMs - 1);
    EXPECT_EQ(node("s"), 2);
    server.advance(1);
    EXPECT_EQ(node("s"), 4);
    EXPECT_EQ(places(), "p2p1p4p3");

    server.advance(24 * 60 * minuteMs - 1);
    // Unlike the idle time, the day until deletion runs on across a restart: the match goes one
    // millisecond later.
    server.restart();
    EXPECT_EQ(node("s"), 4);
    server.advance(1);
    EXPECT_EQ(server.read(Db::Main, "G"), Value());
}

TEST_F(Matches, AMoveThatTheDiskRefusedLetsTheMatchEndIdleAllTheSame) {
    play(2, 2);
    server.advance(9 * minuteMs);
    server.holdNextBatch();
    RawClient& mover = devices[0].main;
    // The move is posted without waiting for its reply, because the held batch keeps that reply
    // back. Once the server has read it, the batch is made to fail.
    mover.post({.op = wire::Op::Update,
                .path = match,
                .value = json("{'M/c':1,'M/t':{'.sv':'timestamp'},'M/e':1}")});
    mover.awaitRead();
    server.endHeldBatch(false);
    EXPECT_EQ(mover.nextReply().status, Unavailable);
    EXPECT_EQ(node("M/c"), 0);
    // Nothing has moved for ten minutes, as far as anybody was told.
    server.advance(minuteMs);
    EXPECT_EQ(node("s"), 4);
}

TEST_F(Matches, AMoveDatedAtTheEndOfTimeKeepsTheMatchFromEndingIdle) {
    // No device can date a move so, but a damaged database file could.
    play(2, 2);
    // Ten minutes added to this date don't fit into 64 bits. A sum that wrapped around would lie
    // in the past and end the match at once.
    server.seed(Db::Main, match + "/M/t", std::numeric_limits<int64_t>::max());
    server.advance(11 * minuteMs);
    EXPECT_EQ(node("s"), 2);
}

class Rooms : public Matches {
protected:
    /// With the blanks that a device writes for free seats.
    static Value newRoom(const Device& creator, int seats) {
        Value::Map room{{"s", 0}, {"c", creator.uid}, {"n", seats}, {"b", 1}};
        for (const char n : {'1', '2', '3', '4'}) {
            // The names are put together at run time, so fmt::runtime is needed in place of a
            // format string checked while compiling. Blanks are written for four seats whatever
            // the size of the room.
            for (const char* key : {"p{}", "p{}n", "p{}a", "p{}s", "c{}"})
                room[fmt::format(fmt::runtime(key), n)] = "";
            // The braces build a two-character string such as "v1". A free seat holds -1 here and
            // a taken one 1.
            room[{'v', n}] = -1;
        }
        return seated(room, 1, creator);
    }

    static Value seated(const Value& room, int seat, const Device& device) {
        const std::string n = std::to_string(seat);
        return room.with({'p' + n}, device.uid)
            .with({'p' + n + 'n'}, "Name" + n)
            .with({'p' + n + 'a'}, n)
            .with({'p' + n + 's'}, "1")
            .with({'c' + n}, "IN")
            .with({'v' + n}, 1);
    }

    /// With blanks, or with the seat's fields deleted.
    static Value vacated(const Value& room, int seat, bool asBlanks = true) {
        const std::string n = std::to_string(seat);
        Value emptied = room;
        for (const std::string& key : {'p' + n, 'p' + n + 'n', 'p' + n + 'a', 'p' + n + 's', 'c' + n})
            emptied = emptied.with({key}, asBlanks ? Value("") : Value());
        return emptied.with({'v' + n}, asBlanks ? Value(-1) : Value());
    }

    Value room() { return server.read(Db::Lobby, "R/12345"); }
    wire::Status change(Device& device, const Value& to) {
        // Swaps against the room as it is right now, so a refusal comes from the rules and not
        // from an outdated expectation.
        return device.lobby.swap("R/12345", room(), to).status;
    }
};

TEST_F(Rooms, AreCreatedJoinedAndStartedByTheRules) {
    Device& ann = join();
    Device& bob = join();
    Device& cy = join();
    const Value fresh = newRoom(ann, 3);
    // Deleting a room that doesn't exist changes nothing and is accepted.
    EXPECT_EQ(change(bob, Value()), Ok);
    EXPECT_EQ(change(bob, fresh), Denied);
    for (const Value& bad : {seated(fresh, 2, bob), fresh.with({"s"}, 2), fresh.with({"n"}, 5),
                             fresh.with({"junk"}, ""), fresh.with({"p1n"}, std::string(257, 'x'))})
        EXPECT_EQ(change(ann, bad), Denied) << bad;
    EXPECT_EQ(ann.lobby.update("R/12345", fresh), Ok);

    // A guest may fill one free seat within the room's size, with its own id, and change nothing
    // else. Each of these breaks one part of that.
    for (const Value& bad : {newRoom(bob, 3), seated(fresh, 2, cy), seated(fresh, 4, bob), Value(),
                             seated(seated(fresh, 2, bob), 3, bob), seated(fresh, 2, bob).with({"b"}, 2)})
        EXPECT_EQ(change(bob, bad), Denied) << bad;
    EXPECT_EQ(change(ann, seated(fresh, 2, ann)), Denied);
    EXPECT_EQ(change(bob, seated(fresh, 2, bob)), Ok);
    // Expects the room as it was before bob sat down, so the swap fails with Conflict, not Denied.
    EXPECT_EQ(cy.lobby.swap("R/12345", fresh, seated(fresh, 2, cy)).status, Conflict);
    EXPECT_EQ(change(cy, seated(room(), 2, cy)), Denied);
    EXPECT_EQ(change(ann, room().with({"s"}, 2)), Denied);
    EXPECT_EQ(change(cy, seated(room(), 3, cy)), Ok);
    EXPECT_EQ(change(bob, room().with({"s"}, 2)), Denied);

    bob.lobby.listen("R/12345/s");
    EXPECT_EQ(change(ann, room().with({"s"}, 2)), Ok);
    // The room is deleted as soon as it has started, right after its listeners have seen state 2.
    EXPECT_THAT(bob.lobby.takeEvents(), ElementsAre("R/12345/s=0", "R/12345/s=2", "R/12345/s=null"));
    const std::string key = answer(cy)["id"].asString();
    EXPECT_EQ(answer(cy), json("{'m':false,'id':'" + key +
                               "','w':'p3','s':3,'g':1,'p':3,'r':0,"
                               "'n1':'Name1','av1':'1','c1':'IN','n2':'Name2','av2':'2','c2':'IN',"
                               "'n3':'Name3','av3':'3','c3':'IN'}"));
    EXPECT_EQ(ann.lobby.set("G/" + key + "/D", "3~0"), Ok);
    EXPECT_THAT((std::array{coins(ann), coins(bob), coins(cy)}), testing::Each(4000));
}

TEST_F(Rooms, AShortWalletCancelsTheMatchAndUnusedRoomsLapse) {
    Device& ann = join();
    Device& bob = join();
    change(ann, newRoom(ann, 2));
    change(bob, seated(room(), 2, bob));
    setCoins(bob, 999);
    // The start is accepted although bob can't pay. The match then opens in state 3, cancelled,
    // and nobody is charged, not even ann.
    EXPECT_EQ(change(ann, room().with({"s"}, 2)), Ok);
    EXPECT_EQ(bob.lobby.get("G/" + answer(bob)["id"].asString() + "/s").value, 3);
    EXPECT_THAT((std::array{coins(ann), coins(bob)}), ElementsAre(5000, 999));

    // The new room reuses the path half an hour later. Its hour has to count from its own
    // creation; a deadline left over from the first room would remove it after 30 minutes.
    server.advance(30 * minuteMs);
    EXPECT_EQ(change(ann, newRoom(ann, 2)), Ok);
    server.advance(60 * minuteMs - 1);
    EXPECT_NE(room(), Value());
    server.advance(1);
    EXPECT_EQ(room(), Value());
    server.advance(24 * 60 * minuteMs);
    EXPECT_EQ(server.read(Db::Lobby, "G"), Value());
}

TEST_F(Rooms, AGuestEmptiesItsSeatAndTheCreatorDeletesTheRoomWhileOpenForNothing) {
    Device& ann = join();
    Device& bob = join();
    Device& cy = join();
    Device& dan = join();
    change(ann, newRoom(ann, 3));
    change(bob, seated(room(), 2, bob));
    change(cy, seated(room(), 3, cy));

    struct Case {
        Device& device;
        // A function, because the target is derived from the room as the earlier steps left it. A
        // value would be fixed while the table is built.
        std::function<Value()> to;
        wire::Status expected;
    };
    // A guest has to empty its own seat completely and touch no other, with blanks or by deleting
    // the fields. The creator can't give up the first seat, and can't start while a seat is free.
    // The accepted steps free seat 2, fill it again, free it once more and give it to dan.
    for (const auto& [device, to, expected] : std::initializer_list<Case>{
             {cy, [&] { return vacated(room(), 2); }, Denied},
             {bob, [&] { return vacated(room(), 2).with({"p1n"}, "Bob"); }, Denied},
             {bob, [&] { return vacated(room(), 2).with({"p2"}, bob.uid); }, Denied},
             {bob, [&] { return vacated(room(), 3); }, Denied},
             {ann, [&] { return vacated(room(), 1); }, Denied},
             {bob, [&] { return Value(); }, Denied},
             {bob, [&] { return vacated(room(), 2); }, Ok},
             {ann, [&] { return room().with({"s"}, 2); }, Denied},
             {bob, [&] { return seated(room(), 2, bob); }, Ok},
             {bob, [&] { return vacated(room(), 2, false); }, Ok},
             {dan, [&] { return seated(room(), 2, dan); }, Ok},
             {ann, [&] { return room().with({"s"}, 2); }, Ok},
         }) {
        EXPECT_EQ(change(device, to()), expected) << wire::toJson(to());
    }
    const Value match = server.read(Db::Lobby, "G/" + answer(ann)["id"].asString());
    EXPECT_EQ(match["O"]["u2"], dan.uid);
    // Bob sat in the room twice but left before the start, so he gets no answer and pays nothing.
    EXPECT_EQ(answer(bob), Value());
    EXPECT_THAT((std::array{coins(ann), coins(bob), coins(cy), coins(dan)}),
                ElementsAre(4000, 5000, 4000, 4000));

    change(ann, newRoom(ann, 2));
    change(bob, seated(room(), 2, bob));
    EXPECT_EQ(change(bob, Value()), Denied);
    EXPECT_EQ(change(ann, Value()), Ok);
    EXPECT_EQ(room(), Value());
    // Deleting the room also leaves no entry of it in the ledger.
    EXPECT_EQ(server.read(Db::Ledger, "rooms"), Value());
    EXPECT_THAT((std::array{coins(ann), coins(bob)}), ElementsAre(4000, 5000));
}

} // namespace
} // namespace test

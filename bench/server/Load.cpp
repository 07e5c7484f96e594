/*
 * Plays many matches from one thread, with an epoll instance watching both sockets of each. `play`
 * sends writes on a fixed schedule through `writeNext` and, between them, lets `poll` hand
 * readable sockets to `read`. The two share each match's list of send times: a write's place in it
 * is its number, by which `read` finds when the event it has just received was sent. `play`
 * returns once the opponents have their events, and `finish` then waits for the replies, which
 * `movesMade` relies on.
 */
#include "server/Load.h"

#include <algorithm>
#include <array>
#include <utility>

#include <fmt/core.h>
#include <sys/epoll.h>
#include <unistd.h>

namespace bench {
namespace {

using namespace std::chrono_literals;

/// A seat rolls and then moves, and the turn passes.
size_t writerOf(size_t write) {
    // Writes 0 and 1 belong to seat 0, 2 and 3 to seat 1, and 4 and 5 to seat 0 again.
    return write / 2 % 2;
}

} // namespace

void fail(std::string_view reason) {
    fmt::print(stderr, "The benchmark failed: {}\n", reason);
    std::exit(1);
}

Load::Load() : epoll(epoll_create1(EPOLL_CLOEXEC)) {}

Load::~Load() {
    close(epoll);
}

void Load::addMatch(const std::string& key, test::RawWebSocket first, test::RawWebSocket second) {
    Match match{key, {}, {}};
    for (test::RawWebSocket* socket : {&first, &second}) {
        // The tag packs match and seat into one number: the match at index 2 gets 4 and 5, which
        // `poll` takes apart again. An index stays valid when `matches` grows, where a pointer
        // would not.
        epoll_event interest{EPOLLIN, {.u64 = matches.size() * 2 + match.seats.size()}};
        epoll_ctl(epoll, EPOLL_CTL_ADD, socket->socket.handle(), &interest);
        match.seats.push_back({std::move(*socket)});
    }
    matches.push_back(std::move(match));
}

void Load::poll(Clock::duration timeout) {
    // Up to 256 sockets are served in a call. The others stay readable, so a later call reports
    // them.
    std::array<epoll_event, 256> ready;
    const timespec wait{timeout / 1s, (timeout % 1s) / 1ns};
    const int count = epoll_pwait2(epoll, ready.data(), ready.size(), &wait, nullptr);
    for (int i = 0; i < count; ++i)
        read(matches[ready[i].data.u64 / 2], ready[i].data.u64 % 2);
}

std::vector<double> Load::play(int seconds, Clock::duration lag) {
    const size_t writesPerSecond = 2 * matches.size();
    const size_t writes = writesPerSecond * seconds;
    latenciesUs.reserve(writes);
    const Clock::time_point start = Clock::now() + lag;
    lastEvent = start;
    for (size_t sent = 0; latenciesUs.size() < writes;) {
        // With 100 matches, 200 writes fall due each second: number 50 is due 250 ms after the
        // start. Successive writes go to successive matches, so each match has a turn every half
        // second.
        const Clock::time_point due = start + Clock::duration(1s) * sent / writesPerSecond;
        const Clock::time_point now = Clock::now();
        // A server that falls behind is slow, but one that sends nothing has lost something.
        if (now > lastEvent + 30s)
            fail("events are missing");
        Match& match = matches[sent % matches.size()];
        // A device writes only once it has seen the write before.
        const size_t seen = match.seats[writerOf(match.writes.size())].events;
        // `events` counts a seat's own writes as well as its opponent's, so equality means that
        // this seat has seen the whole match so far. Until then the schedule waits, and `sent`
        // stays put.
        if (sent < writes && now >= due && seen == match.writes.size()) {
            writeNext(match);
            ++sent;
            poll();
        } else {
            poll(now < due ? due - now : 1ms);
        }
    }
    return std::exchange(latenciesUs, {});
}

void Load::finish() {
    for (const Clock::time_point end = Clock::now() + 30s; !isAnswered(); poll(1ms)) {
        if (Clock::now() > end)
            fail("replies are missing");
    }
}

bool Load::isAnswered() const {
    return std::ranges::all_of(matches, [](const Match& match) {
        // A reply goes only to the seat that wrote, so the two counts together must reach the
        // number of writes.
        return match.seats[0].replies + match.seats[1].replies == match.writes.size();
    });
}

std::vector<std::pair<std::string, size_t>> Load::movesMade() const {
    std::vector<std::pair<std::string, size_t>> moves;
    for (const Match& match : matches)
        moves.emplace_back(match.key, match.writes.size() / 2);
    return moves;
}

void Load::writeNext(Match& match) {
    const size_t write = match.writes.size();
    const size_t seat = writerOf(write);
    const size_t count = write / 2;
    // Both seats step to the same cell in turn, from 1 to 50 and round again. Write 7 is seat 1's
    // move with `count` 3, from cell 1 to cell 2.
    const size_t cell = count / 2 % 50 + 1;
    const std::string frame =
        write % 2 == 0
            ? fmt::format(R"({{"id":{},"op":"set","path":"G/{}/D","value":"1~{}"}})", write, match.key, count)
            : fmt::format(R"({{"id":{},"op":"update","path":"G/{}/M","values":{{"u":"p{}","c":{},)"
                          R"("t":{{".sv":"timestamp"}},"m":"1,{},{},1,0","{}":{}}}}})",
                          write, match.key, 2 - seat, count + 1, cell - 1, cell, "ei"[seat], cell);
    // The time is noted before sending, so the latency includes the send.
    match.writes.push_back(Clock::now());
    match.seats[seat].socket.send(frame);
}

void Load::read(Match& match, size_t seat) {
    Seat& reader = match.seats[seat];
    // One read from the socket can bring in several frames. Epoll does not report those already
    // buffered, so they are drained here; `continue` also goes through that check.
    do {
        const auto frame = reader.socket.receiveFrame();
        if (!frame || frame->payload.find("\"error\"") != std::string::npos)
            fail(frame ? frame->payload : "a socket was closed");
        if (frame->opcode != test::RawWebSocket::Text)
            continue;
        if (frame->payload.ends_with("\"ok\":true}")) {
            ++reader.replies;
            continue;
        }
        // Events are matched to writes by order alone, so the count before this one is the write's
        // number. The writer's own event is counted but not timed, which leaves one latency for
        // each write.
        const size_t write = reader.events++;
        lastEvent = Clock::now();
        if (writerOf(write) != seat)
            latenciesUs.push_back((Clock::now() - match.writes.at(write)) / 1.0us);
    } while (reader.socket.socket.hasBuffered());
}

} // namespace bench

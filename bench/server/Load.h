#pragma once

#include "support/RawSocket.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

/// Two-seat matches, each making a roll and a move every second, evenly spread over the second.
class Load {
public:
    Load();
    Load(const Load&) = delete;
    ~Load();

    /// The sockets are ready to play, and have nothing left to read.
    void addMatch(const std::string& key, test::RawWebSocket first, test::RawWebSocket second);

    size_t size() const { return matches.size(); }

    /// Answers pings, which keeps the first sockets alive while the last are still connecting.
    void poll(Clock::duration timeout = {});

    /// For every write, the microseconds until the opponent had its event. The first write is due after
    /// `lag`. Ends the program if a write is refused or lost.
    std::vector<double> play(int seconds, Clock::duration lag = {});
    /// Waits for the replies to every write. Ends the program if one does not come.
    void finish();
    /// How many moves each match has had acknowledged, by its key.
    std::vector<std::pair<std::string, size_t>> movesMade() const;

private:
    struct Seat {
        test::RawWebSocket socket;
        size_t events = 0;
        size_t replies = 0;
    };

    struct Match {
        std::string key;
        std::vector<Seat> seats;
        std::vector<Clock::time_point> writes;
    };

    void writeNext(Match& match);
    void read(Match& match, size_t seat);
    bool isAnswered() const;

    int epoll;
    std::vector<Match> matches;
    std::vector<double> latenciesUs;
    Clock::time_point lastEvent;
};

[[noreturn]] void fail(std::string_view reason);

} // namespace bench

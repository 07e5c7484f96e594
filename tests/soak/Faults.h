#pragma once

#include "soak/Person.h"

#include <deque>

namespace soak {

/// The longest that a slow line holds each message.
constexpr int slowestLineMs = 40'000;

/// Lets things go wrong at random, most often at the moments that are short and delicate, and puts them
/// right again later. A fault is counted when it strikes a device that searches, plays or shows its result.
class Faults {
public:
    Faults(Run& run, std::deque<Person>& people);

    /// Once before each step.
    void act();
    bool areOver() const { return pending.empty() && !hasLostAnswer(); }
    /// Whether a device waits, killed, for the end of its match.
    bool awaitMatchEnd() const { return !returnsAfterEnd.empty(); }
    /// Whether one has begun or ended in the last few seconds.
    bool areFresh() const;

private:
    enum Moment { Search, FirstMove, Play, End };

    bool hasLostAnswer() const { return onAnswerLost && !run.table.server.losesNextAnswer; }
    std::optional<Moment> momentOf(const Person& person);
    void strike(Person& person, Moment moment);
    /// Those that strike at a moment of the person's own, at most once for each time that it asks.
    void strikeAtTurns(Person& person);
    void note(Person& person, const std::string& name);
    void bringBackAfterEnds();
    bool isMatchDue(const Person& person) const;
    bool isRoomFull() const;
    int drawDurationMs();
    void after(int delayMs, const std::string& event, std::function<void()> action);

    // Each returns its name, or the empty text when that fault is on already.
    std::string delay(Person& person);
    std::string cut(Person& person);
    std::string sever(Person& person);
    std::string minimise(Person& person);
    std::string silence(Person& person);
    std::string leave(Person& person);
    std::string kill(Person& person);
    std::string killUntilEnd(Person& person);
    std::string killAsItCredits(Person& person);
    std::string backdate(Person& person);
    void holdLineForReward(Person& person, int longestMs);
    std::string claimBeforeSearch(Person& person);
    std::string claimWhileMatched(Person& person);
    std::string giveUpAsMatched(Person& person);
    std::string killServer(Person& person);
    std::string killServerInWrite(Person& person);
    void stopServer();
    void relaunch(Person& person);

    Run& run;
    std::deque<Person>& people;
    /// At other tables nobody leaves and no device is killed, so that more matches are played out.
    const bool losesPeople;
    /// Multiplies how often passing faults strike.
    const int roughness;
    std::multimap<std::int64_t, std::function<void()>> pending;
    /// Counts the kill of the server that waits for a write, once that has come.
    std::function<void()> onAnswerLost;
    std::int64_t lastEventMs = 0;
    /// Killed devices by the key of the match whose end they wait for.
    std::multimap<std::string, Person*> returnsAfterEnd;
    /// By person, the ask at which each fault of `strikeAtTurns` was last drawn.
    std::map<std::pair<int, std::string>, int> drawnAtAsk;
};

} // namespace soak

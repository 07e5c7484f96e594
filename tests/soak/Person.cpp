/*
 * Plays the part of a simulated player, who taps a device according to what its screen shows. Each
 * step, `act` first clears state that the screen or a kill has made stale and notes a drawn prize,
 * then makes at most one move per pause: in the menu it spins the wheel before it asks for a
 * match, in a game it waits, takes its seat back or leaves. Longer errands are therefore spread
 * over several turns and remembered in `halfway`, `spunMs` and `wantsToLeave`. The counts and
 * flags kept here are what the ledger judges the game by.
 */
#include "soak/Person.h"

#include <algorithm>
#include <utility>

#include <fmt/core.h>

namespace soak {

using test::Glance;

namespace {

/// Long enough for a button to answer and for its dialog to open.
constexpr int pauseMs = 3'000;
// A search is given up after this long, and a room after twice as long without a new ask.
constexpr int patienceMs = 120'000;
/// Whoever has not got into a room by then plays a quick match.
constexpr int roomAsks = 3;
constexpr int movesOfSecondMatch = 12;

// The length test also turns away the empty text, in which no wrong character is found: "12345"
// passes, "1234" and "12a45" do not.
bool isRoomId(const std::string& text) {
    return text.size() >= 5 && text.find_first_not_of("0123456789") == std::string::npos;
}

} // namespace

Person::Person(Run& soakRun, int deviceIndex)
    : index(deviceIndex), device(soakRun.table[index]), uid(device.uid()), run(soakRun),
      matchesWanted(run.chance(0.25) ? 2 : 1), lastTroubleMs(run.nowMs()), lastAskMs(run.nowMs()) {}

// A device that is down counts as done, whatever its person still wanted.
bool Person::isDone() const {
    const auto isOwed = [](const Claim& claim) {
        return claim.mustBePaid && !claim.credited && !claim.mayBeLost;
    };
    return !device.isRunning() || (!wantsMatch() && device.glance().screen != Glance::Game && !wantsReward &&
                                   spunMs == 0 && std::ranges::none_of(claims, isOwed));
}

void Person::watchLine() {
    if (!device.isRunning() || device.isMinimised() || device.isCutOff() || device.delayMs > 0 ||
        !run.table.isServerUp())
        lastTroubleMs = run.nowMs();
    // A server that is killed and started again at once is down for no step.
    lastTroubleMs = std::max(lastTroubleMs, run.table.serverStartedMs());
}

void Person::act() {
    if (device.glance().screen != Glance::Game) {
        // A wish to leave ends with its match, or it would carry over into the next one. A report
        // still waiting for the exit is dropped uncalled.
        wantsToLeave = false;
        onExitConfirmed = nullptr;
    }
    if (!device.isRunning()) {
        spunMs = 0;
        wantsReward = false;
    } else if (spunMs > 0) {
        // Done ahead of the checks below, so that a prize is noted even between two taps or while
        // the person is inattentive.
        noteDrawnPrize();
    }
    if (!device.isRunning() || device.isMinimised() || !device.attentive || run.nowMs() < nextActMs)
        return;

    nextActMs = run.nowMs() + pauseMs;
    if (device.glance().screen == Glance::Game)
        actInGame();
    else if (device.glance().screen == Glance::Home)
        actInMenu();
    else
        tapIfShown(device.glance().screen == Glance::Result ? "HOME" : "PLAY AS GUEST");
}

bool Person::isToldSearchFailed() const {
    const Glance& seen = device.glance();
    return seen.screen == Glance::Game && seen.matchKey.empty() && device.shows("OK");
}

bool Person::tapIfShown(const std::string& text) {
    const bool shown = device.shows(text);
    if (shown)
        device.tapText(text);
    return shown;
}

bool Person::usesRoom() const {
    return run.kind == Run::Room && seatsTaken == 0 && asks < roomAsks &&
           run.nowMs() - lastAskMs < 2 * patienceMs;
}

// Called before the tap that asks, since the ledger fails a person with more seats than asks.
void Person::noteAsk(const std::string& what) {
    run.tell(fmt::format("device {} {}", index, what));
    ++asks;
    lastAskMs = run.nowMs();
    hasWalkedAway = false;
}

void Person::actInMenu() {
    if (index == 0)
        run.roomId.clear();
    if (wantsReward)
        claimReward();
    else if (wantsMatch())
        askForMatch();
}

/// The prize is drawn as the wheel starts to turn, and claimed when it stops.
void Person::noteDrawnPrize() {
    const std::int64_t prize = device.look()["wheelPrize"].asInt();
    // One claim per spin: after a spin at 50'000, a last claim of 20'000 is older and a new one is
    // added; at the next step that one is no longer older.
    if (prize > 0 && (claims.empty() || claims.back().sinceMs < spunMs))
        claims.push_back({.amount = prize, .sinceMs = run.nowMs()});
}

/// Spins the wheel, and closes it once its claim has gone out.
void Person::claimReward() {
    constexpr int longestClaimMs = 30'000;
    if (spunMs > 0) {
        const std::int64_t prize = device.look()["wheelPrize"].asInt();
        const bool sent = device.shows("Getting...") || device.shows(fmt::format("You Win {}", prize));
        if (!sent && run.nowMs() - spunMs < longestClaimMs)
            return;
        // From here on the ledger insists on the credit. A claim not seen as sent stays optional,
        // and may still be paid.
        if (sent && !claims.empty() && claims.back().sinceMs >= spunMs)
            claims.back().mustBePaid = true;
        run.tell(fmt::format("device {} has {} its prize of {} from the wheel", index,
                             sent ? "claimed" : "not claimed", prize));
        spunMs = 0;
        wantsReward = false;
        if (device.look()["popups"] != 0)
            device.pressBack();
        return;
    }
    if (!device.shows(" Free Spin")) {
        if (device.look()["popups"] != 0)
            return device.pressBack();
        // The first turn sets `halfway` and opens the wheel. If that shows no free spin, the next
        // turn closes it, and the one after finds `halfway` set and gives up.
        if (std::exchange(halfway, true)) {
            // No spin is left today.
            halfway = false;
            wantsReward = false;
            return;
        }
        return device.tapPicture("wheel_base_menu.png");
    }
    halfway = false;
    device.tapText(" Free Spin");
    spunMs = run.nowMs();
}

void Person::askForMatch() {
    // Cleared on each turn and set again just after the number of seats is picked. So with PLAY in
    // view, one turn picks the seats and the next taps PLAY, while any other screen in between
    // starts the choice afresh.
    const bool wasHalfway = std::exchange(halfway, false);
    if (device.shows("PLAY")) {
        halfway = !wasHalfway;
        if (halfway)
            return device.tapPicture(fmt::format("{}p.png", run.seatCount));
        noteAsk(index == 0 && usesRoom() ? "opens a room" : "searches");
        device.tapText("PLAY");
    } else if (usesRoom() && device.shows("Join Room")) {
        if (index == 0)
            return device.tapText("Create Room");
        // Waiting for the room's number is no ask, so `lastAskMs` grows old and `usesRoom` in time
        // turns false.
        if (run.roomId.empty())
            return;
        joinedRoomId = run.roomId;
        noteAsk("joins the room");
        hasLeftRoom = false;
        device.type(joinedRoomId);
        device.tapText("Join Room");
    } else if (device.look()["popups"] != 0 || device.shows("Join Room")) {
        device.pressBack();
    } else {
        joinedRoomId.clear();
        device.tapPicture(usesRoom() ? "friends.png" : "multiplayer.png");
    }
}

void Person::actInGame() {
    const Glance& seen = device.glance();
    // A second match is there to show what the first has left behind, and need not be played out.
    if (seatsTaken > 1 && seen.moveCount >= movesOfSecondMatch)
        wantsToLeave = true;

    // Comes first because a failed search has no match key either, and would otherwise be taken
    // for one still running.
    if (isToldSearchFailed()) {
        device.tapText("OK");
        run.tell(fmt::format("device {} accepts that its search has failed", index));
        hasWalkedAway = true;
    } else if (wantsToLeave) {
        leave();
    } else if (seen.matchKey.empty()) {
        waitForMatch();
    } else if (seen.offersSeatBack && run.chance(0.3)) {
        device.tapPicture("msg_flash.png");
    }
}

void Person::waitForMatch() {
    if (device.shows("StartGame")) {
        for (const std::string& text : device.texts())
            if (isRoomId(text))
                run.roomId = text;
        device.tapText("StartGame");
    }
    // Leaving starts on the next turn, as this one may just have tapped StartGame.
    wantsToLeave = run.nowMs() - lastAskMs > patienceMs;
}

// Takes two turns or more: back opens the question, and a later turn confirms it.
void Person::leave() {
    if (!device.shows("YES"))
        return device.pressBack();
    run.tell(fmt::format("device {} confirms its exit", index));
    hasWalkedAway = true;
    // With a match key the game has begun, and it is no longer a room that is left.
    hasLeftRoom |= run.kind == Run::Room && device.glance().matchKey.empty();
    run.table.confirmExit(index);
    if (const auto report = std::exchange(onExitConfirmed, nullptr))
        report();
}

} // namespace soak

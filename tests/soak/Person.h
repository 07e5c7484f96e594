#pragma once

#include "soak/Run.h"

namespace soak {

/// Somebody at a device, who wants a match and answers whatever the screen shows on the way there.
/// The device's own player taps the dice and the tokens.
class Person {
public:
    Person(Run& run, int index);

    // Once after each step, in this order.
    void watchLine();
    void act();

    /// Whether the person has had the matches they came for, or is gone for good.
    bool isDone() const;
    /// Since when the device has been running in the foreground on a good line; the present if it is not.
    std::int64_t connectedSinceMs() const { return lastTroubleMs; }
    bool wantsMatch() const { return seatsTaken < matchesWanted; }
    /// Whether the device shows that the search found no match.
    bool isToldSearchFailed() const;
    std::int64_t lastAskedMs() const { return lastAskMs; }

    /// A reward drawn for the person, by its amount.
    struct Claim {
        std::int64_t amount;
        std::int64_t sinceMs;
        /// The device has shown that it has sent the claim.
        bool mustBePaid = false;
        bool credited = false;
        /// Its device was killed for good before it was credited, perhaps before it was sent.
        bool mayBeLost = false;
    };
    std::vector<Claim> claims;

    const int index;
    test::Device& device;
    const std::string uid;

    bool wantsToLeave = false;
    /// Called once, if that wish comes true before the match ends.
    std::function<void()> onExitConfirmed;
    /// From the tap that gives up a search or a match, until the next one is asked for.
    bool hasWalkedAway = false;
    /// Has confirmed its exit from a room that had not started, and joined no room since: a join that finds
    /// the seat of that room still its own takes it again, which the room's node does not show.
    bool hasLeftRoom = false;
    /// Spins the wheel of rewards in the menu, before anything else there.
    bool wantsReward = false;
    /// The device has been killed, and will be started again.
    bool comesBack = false;
    /// Searches begun, and rooms opened or joined.
    int asks = 0;
    /// By the server, in matches.
    int seatsTaken = 0;

private:
    void actInMenu();
    void claimReward();
    void noteDrawnPrize();
    void askForMatch();
    void actInGame();
    void waitForMatch();
    void leave();
    bool usesRoom() const;
    bool tapIfShown(const std::string& text);
    void noteAsk(const std::string& what);

    Run& run;
    const int matchesWanted;
    std::int64_t lastTroubleMs;
    std::int64_t nextActMs = 0;
    std::int64_t lastAskMs;
    /// The first half of a dialog is filled in.
    bool halfway = false;
    /// When the wheel was spun; 0 while it is not turning.
    std::int64_t spunMs = 0;
    std::string joinedRoomId;
};

} // namespace soak

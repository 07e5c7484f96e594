/*
 * Runs the search for opponents on the scene's side: it starts the request, counts down thirty
 * seconds and ends in a match or a retry dialog. The countdown is a tagged action and the wait for
 * a last answer a keyed timer, so stopTimerMatchTimer can end both when a match arrives. At zero
 * the search is withdrawn, and the server's reply decides between playing and giving up. An empty
 * match key means that no match has come yet.
 */
#include "backend/Fire_Base.h"
#include "engine/actions/Actions.h"
#include "engine/text/Label.h"
#include "game/scene/GameScreen.h"
#include "game/seat/PlayerInfo.h"
#include "online/RealTimeMultiplayer.h"
#include "ui/GenericPopUp.h"
#include "ui/SoundHandler.h"

#include <fmt/core.h>

namespace zimo {

namespace {

constexpr int countdownTag = 100001;
constexpr int searchSeconds = 30;
constexpr float botRequestSeconds = 10;
/// How long the end of the countdown waits to learn whether the server made the match after all.
constexpr float lastAnswerSeconds = 5;
constexpr auto lastAnswerKey = "lastAnswer";
constexpr auto retryDialogName = "retryDialog";

} // namespace

void GameScreen::showColorSelectorDialog() {
    // The zoom waits 0.4 seconds, but the search starts at once, with the colour that is already
    // set.
    runAction(act::sequence({act::delay(0.4f), act::call([this] { ZoomOutAnimation(); })}));
    startSearching(userColour);
}

void GameScreen::startSearching(PlayerColor colour) {
    userColour = colour;
    online.stage = OnlineSession::Stage::Searching;
    const int betRoomId = online.start.selectedBetRoomId;
    switch (online.start.playerCount) {
    case 3: return matchClient->start3PMatch(betRoomId);
    case 4: return matchClient->start4PMatch(betRoomId);
    default: return matchClient->start2PMatch(betRoomId);
    }
}

void GameScreen::searchStarted() {
    startTimerMatchTimer();
    initiatePlayerInfoText();
    dismissProgressDialog();
}

void GameScreen::onMatchingNodeChanged(Matching*, int) {
    initiatePlayerInfoText();
}

void GameScreen::onSearchStateChanged(int state) {
    if (state == SEARCH_REQUESTED) {
        showMessageStrip("searchingForOpponent");
    } else if (state == SEARCH_MATCHED) {
        // Stops the pending last-answer timer as well, which would otherwise open the retry dialog
        // over the match that has just been found. If that dialog is already up, the next step
        // closes it.
        stopTimerMatchTimer();
        dismissRetryDialog();
        dismissRoomDialog();
        showMessageStrip("connectingToGame");
        resetBoardMap();
        initiatePlayerInfoText();
    } else if (state == SEARCH_GAME_STARTED) {
        stopTimerMatchTimer();
        showMessageStrip("preparingBoard");
    }
}

void GameScreen::requestForBotFromServer(const std::string& request) {
    scheduleOnce("botRequest", botRequestSeconds, [this, request] {
        // The key is tested when the ten seconds are over, not when the timer is set, so a match
        // found in between needs no bot.
        if (matchClient->getMatchKey().empty())
            Fire_Base::getInstance()->addBotRequestFromServer(request);
    });
}

// Builds the whole countdown as one sequence: "00:30" shows at once, "00:01" after 29 seconds, and
// the closing check runs after 30. Each step tests the stage anew, because play may have begun
// since the sequence was built.
void GameScreen::startTimerMatchTimer() {
    std::vector<Action> steps;
    for (int secondsLeft = searchSeconds; secondsLeft > 0; --secondsLeft) {
        steps.push_back(act::call([=, this] {
            if (online.isBeforePlay())
                showCountdown(fmt::format("00:{:02}", secondsLeft));
        }));
        steps.push_back(act::delay(1));
    }
    steps.push_back(act::call([this] {
        if (online.isBeforePlay() && matchClient->getMatchKey().empty())
            onSearchTimedOut();
    }));
    runAction(act::sequence(std::move(steps)), countdownTag);
}

// Two paths lead to the retry dialog: the server's answer that there was no match, and five
// seconds without an answer. If both happen, showRetryDialog replaces the first dialog, so they
// don't pile up.
void GameScreen::onSearchTimedOut() {
    showCountdown("");
    // Out of reach, the answer stays watched, and a match that it brings still closes the dialog.
    scheduleOnce(lastAnswerKey, lastAnswerSeconds, [this] { showRetryDialog(); });
    // The server may have made the match just now, and taken the fee: then it is played.
    matchClient->withdrawSearch(whileAlive(getLifetime(), [this](bool matched) {
        // An answer in time cancels the fallback, also when it is a match, for which no dialog may
        // open.
        unschedule(lastAnswerKey);
        if (!matched)
            showRetryDialog();
    }));
}

void GameScreen::stopTimerMatchTimer() {
    stopActionsByTag(countdownTag);
    unschedule(lastAnswerKey);
    showCountdown("");
}

void GameScreen::showCountdown(const std::string& text) {
    if (!messageStrip)
        return;
    // With a countdown the message stands on its anchor, leaving room for the digits; without one
    // it is centred on it.
    messageLabel->setAnchorPoint(text.empty() ? anchor::centre : anchor::bottom);
    countdownLabel->setString(text);
}

void GameScreen::showRetryDialog() {
    // Ends the search for good. After a withdrawal that got no answer, the client may still be
    // searching.
    matchClient->cancelSearch();
    dismissProgressDialog();
    dismissRetryDialog();
    hideMessageStrip();
    for (const auto& panel : seats)
        panel->showSearchingAnimation(false);
    SoundHandler::playSound("popup.mp3");

    const bool forFour = matchClient->getMatchType() == FOUR_PLAYER_MATCH;
    GenericPopUp* dialog =
        openPopUp("serachTimeOut", forFour ? "quickMatchRetry_4P" : "quickMatchRetry", "ok");
    dialog->setName(retryDialogName);
    dialog->setCancelable(false);
    dialog->setCloseEnabled(false);
    // The dialog can't be cancelled or closed, so the user leaves by this button, unless a late
    // match removes the dialog first.
    dialog->onFirstButtonClicked = whileAlive(getLifetime(), [this] { forceBack(); });
}

void GameScreen::dismissRetryDialog() {
    if (Node* parent = getParent())
        parent->removeChildByName(retryDialogName);
}

} // namespace zimo

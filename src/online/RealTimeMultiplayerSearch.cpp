/*
 * Asks the lobby for a quick match and lets the player take that request back. A start fixes the
 * match shape, clears the old answer node, stores a request text under the user's command node
 * and, once that is stored, listens for the server's answer. The shape must stay unchanged while a
 * request waits, because the command node is looked up from matchType again when the request is
 * removed.
 */
#include "game/rules/Types.h"
#include "online/RealTimeMultiplayer.h"
#include "online/RecordTransaction.h"
#include "records/User.h"
#include "ui/Random.h"
#include "ui/Storage.h"

#include <algorithm>

#include <fmt/core.h>

namespace zimo {

namespace {

constexpr int highestRequestId = 9;

/// A text that cannot be mistaken for several fields of a request.
std::string asField(std::string text) {
    std::ranges::replace(text, '~', ' ');
    return text;
}

} // namespace

int RealTimeMultiplayer::getUniqueRequestId() {
    const int drawn = std::max(Random::nextInt(highestRequestId + 1), 1);
    // A repeat of the last id moves one step on and wraps: 4 becomes 5, and 9 becomes 9 % 9 + 1 =
    // 1.
    return drawn == Storage::getLastRequestId() ? drawn % highestRequestId + 1 : drawn;
}

void RealTimeMultiplayer::setMatchShape(int seats, int betRoom) {
    // Seat counts other than 3 and 4 fall back to two players. The next line relies on each type
    // constant being one less than its number of seats.
    matchType = seats == 4 ? FOUR_PLAYER_MATCH : seats == 3 ? THREE_PLAYER_MATCH : TWO_PLAYER_MATCH;
    playerCount = matchType + 1;
    betRoomId = betRoom;
}

void RealTimeMultiplayer::startMatch(int seats, int betRoom) {
    setMatchShape(seats, betRoom);
    getMatch();
}

std::string RealTimeMultiplayer::commandNodeName() const {
    return matchType == FOUR_PLAYER_MATCH    ? nodes::command4
           : matchType == THREE_PLAYER_MATCH ? nodes::command3
                                             : nodes::command2;
}

int RealTimeMultiplayer::lobbyCode() const {
    // Three and four seats share code 4, so only the command node tells those requests apart.
    return matchType == TWO_PLAYER_MATCH ? 2 : 4;
}

void RealTimeMultiplayer::getMatch() {
    raise(&Listener::onSearchStateChangedCallback, SEARCH_PREPARING);
    if (signedInUid().empty())
        return runOnEngineThread(whileAlive(lifetime, [this] { failSearch(SEARCH_FAILED); }));

    Storage::setPSNode("");
    // The request waits for this removal, since an answer left from an earlier match could be read
    // as the answer to the new one.
    answerNode().RemoveValue(onEngineThread(lifetime, [this](firebase::Error error) {
        if (error == firebase::Error::None)
            writeRequest();
        else
            failSearch(SEARCH_WRITE_FAILED);
    }));
}

void RealTimeMultiplayer::writeRequest() {
    const User* user = Storage::getUser();
    if (!user)
        return failSearch(SEARCH_FAILED);

    requestId = getUniqueRequestId();
    // Nine fields parted by "~": a two-player search in bet room 5 with id 7 starts "m~2~5~" and
    // ends "~405~7". A name such as "a~b" goes in as "a b", which keeps the count at nine.
    const std::string request =
        fmt::format("m~{}~{}~{}~{}~{}~{}~405~{}", lobbyCode(), betRoomId, asField(user->getN()),
                    asField(user->getA()), getLastConfiguredServerId(), asField(user->getC()), requestId);
    // Set before the write is answered, so that a cancel in between still removes the node.
    searching = true;

    // A plain write is sent again when its answer is lost, and would then ask for a second match.
    const auto write = [request](firebase::Variant& text) {
        text = request;
        return firebase::database::TransactionResult::Commit;
    };
    const auto onWritten = [this, request](const firebase::Result<DataSnapshot>& result) {
        // Kept even when the write failed, so the next draw differs from this id too.
        Storage::setLastRequestId(requestId);
        // After a disconnect the request may have been stored, so the client goes on to listen for
        // an answer instead of failing the search.
        if (result.Succeeded() || result.error == firebase::Error::Disconnected)
            onRequestStored(request);
        else
            failSearch(SEARCH_WRITE_FAILED);
    };
    commandNode().RunTransaction(whileWanted(lifetime, write), onEngineThread(lifetime, onWritten));
}

void RealTimeMultiplayer::onRequestStored(const std::string& request) {
    raise(&Listener::searchStartedCallback);
    raise(&Listener::onSearchStateChangedCallback, SEARCH_REQUESTED);
    raise(&Listener::requestForBotFromServerCallback, request + "~" + commandNodeName());
    Storage::setRandomSearched(signedInUid());
    if (matchType != TWO_PLAYER_MATCH)
        startMatchingNodeListener(fmt::format("{}_{}_{}", nodes::matching, lobbyCode(), betRoomId));
    listenForCommandStatus();
}

void RealTimeMultiplayer::failSearch(SearchState state) {
    raise(&Listener::searchFailedCallback);
    raise(&Listener::onSearchStateChangedCallback, state);
}

void RealTimeMultiplayer::cancelSearch() {
    lifetime.renew();
    matchingNodeWatch.stop();
    // Clearing the flag as it is read makes a second cancel send nothing.
    if (std::exchange(searching, false))
        commandNode().RemoveValue();
}

void RealTimeMultiplayer::withdrawSearch(std::function<void(bool matched)> onSettled) {
    matchingNodeWatch.stop();
    if (!std::exchange(searching, false) || signedInUid().empty())
        return onSettled(!matchKey.empty());
    commandNode().RemoveValue();
    // The lobby's requests take effect in order, so the server has made no match after this read.
    const auto onRead = [this, onSettled](const firebase::Result<DataSnapshot>& result) {
        // The match may already have been joined while the read was under way, and must not be
        // joined again.
        if (matchKey.empty() && result.Succeeded())
            onAnswer(result.value->value);
        onSettled(!matchKey.empty());
    };
    answerNode().GetValue(onEngineThread(lifetime, onRead));
}

void RealTimeMultiplayer::startMatchingNodeListener(const std::string& nodeName) {
    matchingNodeWatch.start(lobbyRoot.Child(nodeName), [this](const DataSnapshot& waiting) {
        if (!waiting.value.IsMap())
            return;
        // The member keeps the record alive for the listener, which gets a bare pointer.
        matching = recordFrom<Matching>(waiting.value);
        raise(&Listener::onMatchingNodeChangedCallback, matching.get(), lobbyCode());
    });
}

} // namespace zimo

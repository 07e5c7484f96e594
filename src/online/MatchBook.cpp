#include "online/MatchBook.h"

#include "app/Constants.h"
#include "backend/FireBaseAuth.h"
#include "backend/FireBaseDB.h"
#include "firebase/App.h"
#include "game/GameStatics.h"
#include "online/MatchStates.h"
#include "online/Places.h"
#include "records/UserStats.h"
#include "ui/Storage.h"
#include "ui/StringUtil.h"

#include <algorithm>

namespace zimo {

namespace {

/// A match's node outlives its end by a day, so the keys of a day's matches are enough.
constexpr std::size_t keptSettledKeys = 64;
constexpr auto keySeparator = "/"; // No key holds one.

std::vector<std::string> settledKeys() {
    return StringUtil::splitString(Storage::getSettledMatches(), keySeparator);
}

/// Marks the match as settled, on disk, before anything is credited: a run that ends between the two
/// loses the credit rather than paying it twice.
bool markSettled(const std::string& matchKey) {
    std::vector<std::string> keys = settledKeys();
    if (matchKey.empty() || std::ranges::find(keys, matchKey) != keys.end())
        return false;
    keys.push_back(matchKey);
    if (keys.size() > keptSettledKeys)
        keys.erase(keys.begin(), keys.end() - keptSettledKeys);
    std::string joined;
    for (const std::string& key : keys)
        joined.append(joined.empty() ? "" : keySeparator).append(key);
    Storage::setSettledMatches(joined);
    Storage::flushAndWait();
    return true;
}

std::string signedInUid() {
    return FireBaseAuth::getInstance()->getCurrentUserId();
}

// The matches left unsettled, one a line: the uid, a blank, and the answer as compact JSON.

struct Unsettled {
    std::string uid;
    std::string answer;

    std::string matchKey() const { return answerOf()->getId(); }
    RefPtr<PlayerStatus> answerOf() const {
        auto status = makeOwned<PlayerStatus>();
        status->fromJson(answer);
        return status;
    }
};

std::vector<Unsettled> unsettled() {
    std::vector<Unsettled> entries;
    for (const std::string& line : StringUtil::splitString(Storage::getUnsettledMatches(), "\n"))
        if (const auto blank = line.find(' '); blank != std::string::npos)
            entries.push_back({line.substr(0, blank), line.substr(blank + 1)});
    return entries;
}

void storeUnsettled(const std::vector<Unsettled>& entries) {
    std::string text;
    for (const Unsettled& entry : entries)
        text.append(entry.uid).append(" ").append(entry.answer).append("\n");
    Storage::setUnsettledMatches(text);
}

} // namespace

void MatchBook::changeOnlineStats(const std::function<void(ModeStats&)>& change) {
    const UserStats* stats = Storage::getUserStats();
    if (!stats)
        return;
    const auto changed = stats->getM() ? makeOwned<ModeStats>(*stats->getM()) : makeOwned<ModeStats>();
    change(*changed);
    FireBaseDB::getInstance()->updateMultiplayerGameStats({{nodes::onlineStats, changed->toMap()}});
}

bool MatchBook::isSettled(const std::string& matchKey) {
    const std::vector<std::string> keys = settledKeys();
    return std::ranges::find(keys, matchKey) != keys.end();
}

bool MatchBook::settle(const std::string& matchKey, const Winners& winners, int place, int seatCount,
                       std::optional<std::int64_t> played) {
    const std::string uid = signedInUid();
    if (uid.empty() || !markSettled(matchKey))
        return false;
    // The last place wins nothing.
    if (place > 0 && place < seatCount)
        FireBaseDB::getInstance()->updateWinCoins(uid, prizeOfPlace(winners, place));
    changeOnlineStats([&](ModeStats& stats) {
        if (played)
            stats.setP(*played);
        if (place == 1) {
            stats.setW(stats.getW() + 1);
            stats.setS(stats.getS() + 1);
            stats.setBs(std::max(stats.getBs(), stats.getS()));
        } else {
            stats.setS(0);
        }
    });
    return true;
}

void MatchBook::settleLeftOvers() {
    // The answer of a match that this run plays is stored too, but this run opens no menu until that
    // match has been disposed of, which forgets it.
    if (const std::string text = Storage::getPSNode(); !text.empty()) {
        Storage::setPSNode("");
        const auto answer = makeOwned<PlayerStatus>();
        answer->fromJson(text);
        const Unsettled left{Storage::getRandomSearched(), answer->toJson()};
        std::vector<Unsettled> entries = unsettled();
        const bool known = std::ranges::any_of(
            entries, [&](const Unsettled& entry) { return entry.matchKey() == left.matchKey(); });
        if (!left.uid.empty() && !left.matchKey().empty() && !known && !isSettled(left.matchKey())) {
            entries.push_back(left);
            storeUnsettled(entries);
        }
    }
    if (!followed)
        followNext();
}

void MatchBook::followNext() {
    const std::string uid = signedInUid();
    const std::vector<Unsettled> entries = unsettled();
    // Another user's matches wait until that user signs in again.
    const auto own = std::ranges::find_if(entries, [&](const Unsettled& entry) { return entry.uid == uid; });
    if (uid.empty() || own == entries.end())
        return;

    followed = own->answerOf();
    using firebase::database::Database;
    Database* database = isLobbyServer(followed->getS())
                             ? Database::GetLobbyInstance(firebase::App::GetInstance())
                             : Database::GetInstance(firebase::App::GetInstance());
    if (!database)
        return dropFollowed();
    database->GoOnline();
    matchNode = database->GetReference().Child(nodes::games).Child(followed->getId());
    // A match that has been deleted has no members, and so may not be read.
    stateWatch.start(
        matchNode.Child(nodes::state), [this](const auto& state) { onState(state.value); },
        [this] { dropFollowed(); });
}

void MatchBook::onState(const firebase::Variant& state) {
    if (state.IsInt64() && state.AsInt64() == MATCH_STARTED)
        return;
    stateWatch.stop();
    if (!state.IsInt64() || state.AsInt64() != MATCH_OVER)
        return dropFollowed();
    matchNode.Child(nodes::info)
        .Child(nodes::winners)
        .GetValue(onEngineThread(lifetime,
                                 [this](const firebase::Result<firebase::database::DataSnapshot>& result) {
                                     if (result.Succeeded())
                                         onWinners(result.value->value);
                                     else
                                         followed = nullptr; // Tried again when the menu opens next.
                                 }));
}

void MatchBook::onWinners(const firebase::Variant& value) {
    const auto winners = recordFrom<Winners>(value.IsMap() ? value : firebase::VariantMap{});
    settle(followed->getId(), *winners, placeOf(winners, followed->getW()),
           GameStatics::getPlayerCount(followed), std::nullopt);
    dropFollowed();
}

void MatchBook::dropFollowed() {
    stateWatch.stop();
    if (followed) {
        std::vector<Unsettled> entries = unsettled();
        std::erase_if(entries, [&](const Unsettled& entry) { return entry.matchKey() == followed->getId(); });
        storeUnsettled(entries);
    }
    followed = nullptr;
    followNext();
}

} // namespace zimo

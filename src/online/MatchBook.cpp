#include "online/MatchBook.h"

#include "app/Constants.h"
#include "backend/FireBaseAuth.h"
#include "backend/FireBaseDB.h"
#include "firebase/App.h"
#include "game/GameStatics.h"
#include "online/MatchStates.h"
#include "online/Places.h"
#include "records/UserStats.h"
#include "ui/RecordLines.h"
#include "ui/Storage.h"
#include "ui/StringUtil.h"

#include <algorithm>

namespace zimo {

namespace {

/// A match's node outlives its end by a day, so the keys of a day's matches are enough.
constexpr std::size_t keptCredits = 64;
// No key holds either.
constexpr auto creditSeparator = "/";
constexpr char amountSeparator = '#';

/// Each settled match's key, and the coins credited for it.
std::vector<std::pair<std::string, std::int64_t>> credits() {
    std::vector<std::pair<std::string, std::int64_t>> entries;
    for (const std::string& entry : StringUtil::splitString(Storage::getSettledMatches(), creditSeparator)) {
        const auto mark = entry.rfind(amountSeparator);
        if (mark != std::string::npos && mark > 0)
            entries.emplace_back(entry.substr(0, mark), std::strtoll(entry.c_str() + mark + 1, nullptr, 10));
    }
    return entries;
}

std::optional<std::int64_t> creditedFor(const std::string& matchKey) {
    for (const auto& [key, coins] : credits())
        if (key == matchKey)
            return coins;
    return std::nullopt;
}

/// Records the credit, which the caller puts on disk with the credit itself, so that a run that ends at
/// any moment has kept both or neither.
void recordCredit(const std::string& matchKey, std::int64_t coins) {
    auto entries = credits();
    std::erase_if(entries, [&](const auto& entry) { return entry.first == matchKey; });
    entries.emplace_back(matchKey, coins);
    if (entries.size() > keptCredits)
        entries.erase(entries.begin(), entries.end() - keptCredits);
    std::string text;
    for (const auto& [key, credited] : entries)
        text.append(text.empty() ? "" : creditSeparator).append(key) +=
            amountSeparator + std::to_string(credited);
    Storage::setSettledMatches(text);
}

std::string signedInUid() {
    return FireBaseAuth::getInstance()->getCurrentUserId();
}

/// The matches left unsettled, one a line: the uid, and the answer as compact JSON.
constexpr RecordLines unsettledLines{2, ' '};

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
    for (const RecordLines::Record& fields : unsettledLines.read(Storage::getUnsettledMatches()))
        entries.push_back({fields[0], fields[1]});
    return entries;
}

void storeUnsettled(const std::vector<Unsettled>& entries) {
    std::vector<RecordLines::Record> lines;
    for (const Unsettled& entry : entries)
        lines.push_back({entry.uid, entry.answer});
    Storage::setUnsettledMatches(unsettledLines.write(lines));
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
    return creditedFor(matchKey).has_value();
}

bool MatchBook::settle(const std::string& matchKey, const Winners& winners, int place, int seatCount,
                       std::optional<std::int64_t> played) {
    const std::string uid = signedInUid();
    if (uid.empty() || matchKey.empty())
        return false;
    // The last place wins nothing, and a prize is never a charge.
    const std::int64_t prize =
        place > 0 && place < seatCount ? std::max<std::int64_t>(prizeOfPlace(winners, place), 0) : 0;
    if (const auto credited = creditedFor(matchKey)) {
        // The first place gains the prizes of the places that the end gives to seats that left.
        if (prize > *credited) {
            recordCredit(matchKey, prize);
            FireBaseDB::getInstance()->updateWinCoins(uid, prize - *credited);
            Storage::flushAndWait();
        }
        return false;
    }
    recordCredit(matchKey, prize);
    if (prize > 0)
        FireBaseDB::getInstance()->updateWinCoins(uid, prize);
    // Written with the credit, if there is one.
    Storage::flushAndWait();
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

void MatchBook::follow(const std::string& uid, const PlayerStatus* answer) {
    if (uid.empty() || !answer || answer->getId().empty())
        return;
    std::vector<Unsettled> entries = unsettled();
    const Unsettled entry{uid, answer->toJson()};
    if (std::ranges::none_of(entries,
                             [&](const Unsettled& known) { return known.matchKey() == entry.matchKey(); })) {
        entries.push_back(entry);
        storeUnsettled(entries);
    }
    if (!followed)
        followNext();
}

void MatchBook::settleLeftOvers() {
    // A run that plays a match opens the menu only once it has disposed of the match, which forgets its
    // answer; so one found here was left by an earlier run.
    if (const std::string text = Storage::getPSNode(); !text.empty()) {
        Storage::setPSNode("");
        const auto answer = makeOwned<PlayerStatus>();
        answer->fromJson(text);
        follow(Storage::getRandomSearched(), answer);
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

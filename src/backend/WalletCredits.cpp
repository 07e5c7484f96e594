#include "backend/WalletCredits.h"

#include "app/Constants.h"
#include "engine/core/Clock.h"
#include "engine/core/Lifetime.h"
#include "ui/RecordLines.h"
#include "ui/Storage.h"

#include <algorithm>
#include <vector>

namespace zimo {

namespace {

using firebase::Error;

constexpr auto tagKey = "k";
/// One line a credit, oldest first: the uid, the tag and the amount. Neither a key nor a tag holds a tab.
constexpr RecordLines creditLines{3};

/// Those that name their user and their tag.
std::vector<RecordLines::Record> storedCredits() {
    std::vector<RecordLines::Record> lines = creditLines.read(Storage::getWaitingCredits());
    std::erase_if(lines,
                  [](const RecordLines::Record& fields) { return fields[0].empty() || fields[1].empty(); });
    return lines;
}

} // namespace

int WalletCredits::waiting() {
    return static_cast<int>(storedCredits().size());
}

void WalletCredits::load() {
    if (std::exchange(loaded, true))
        return;
    // An earlier run may have sent any of them.
    for (const RecordLines::Record& fields : storedCredits())
        credits.push_back({.uid = fields[0],
                           .tag = fields[1],
                           .delta = std::strtoll(fields[2].c_str(), nullptr, 10),
                           .unsure = true});
}

void WalletCredits::store() const {
    std::vector<RecordLines::Record> lines;
    for (const Credit& credit : credits)
        lines.push_back({credit.uid, credit.tag, std::to_string(credit.delta)});
    Storage::setWaitingCredits(creditLines.write(lines));
}

/// Unique on this device, whose count survives a restart, and among devices by the time of the run.
std::string WalletCredits::newTag() {
    if (runMs < 0)
        runMs = engine::currentTimeMs();
    const int made = Storage::getCreditsMade() + 1;
    Storage::setCreditsMade(made);
    return std::to_string(runMs) + "-" + std::to_string(made);
}

void WalletCredits::add(const firebase::database::DatabaseReference& stats, const std::string& uid,
                        std::int64_t delta, Done done) {
    load();
    credits.push_back({.uid = uid, .tag = newTag(), .delta = delta, .stats = stats, .done = std::move(done)});
    store();
    // Whatever else the caller has just stored, such as the match that this pays, goes in the same write.
    Storage::flushAndWait();
    resume(stats, uid);
}

void WalletCredits::resume(const firebase::database::DatabaseReference& stats, const std::string& uid) {
    load();
    for (Credit& credit : credits)
        if (credit.uid == uid)
            credit.stats = stats;
    sendNext();
}

void WalletCredits::sendNext() {
    if (sending)
        return;
    // Only the user's oldest: were a later one sent while it waits, the tag could name that one and pass the
    // oldest for landed.
    const std::string uid = signedInUid();
    const auto next = std::ranges::find(credits, uid, &Credit::uid);
    if (uid.empty() || next == credits.end() || !next->stats.IsSet())
        return;
    sending = true;
    if (next->unsure)
        look(next);
    else
        send(next);
}

WalletCredits::Credits::iterator WalletCredits::find(const std::string& tag) {
    return std::ranges::find(credits, tag, &Credit::tag);
}

void WalletCredits::send(Credits::iterator credit) {
    credit->unsure = true;
    credit->stats.UpdateChildren(
        {{nodes::coins, firebase::database::ServerIncrement(credit->delta)}, {tagKey, credit->tag}},
        engine::onEngineThread([this, tag = credit->tag](Error error) { onWritten(tag, error); }));
}

void WalletCredits::onWritten(const std::string& tag, Error error) {
    const auto credit = find(tag);
    if (error == Error::Disconnected)
        return look(credit);
    // Refused for good, unless the user has changed meanwhile or the server could not write.
    if (error == Error::None ||
        (credit->uid == signedInUid() && (error == Error::Denied || error == Error::Invalid)))
        return finish(credit, error);
    pause(credit);
}

void WalletCredits::look(Credits::iterator credit) {
    credit->stats.Child(tagKey).GetValue(engine::onEngineThread(
        [this, tag = credit->tag](const firebase::Result<firebase::database::DataSnapshot>& result) {
            if (result.Succeeded())
                onTagRead(tag, result.value->value.AsString());
            else
                pause(find(tag));
        }));
}

void WalletCredits::onTagRead(const std::string& tag, const std::string& landedTag) {
    const auto credit = find(tag);
    const auto isUsers = [&](const Credit& each) { return each.uid == credit->uid; };
    // A user's credits are sent in order, so the one that landed last and every one before it have landed,
    // and none after it.
    auto landed = credit;
    while (landed != credits.end() && !(isUsers(*landed) && landed->tag == landedTag))
        ++landed;
    if (landed == credits.end())
        return send(credit);
    finish(credit, std::next(landed), isUsers, Error::None);
}

void WalletCredits::finish(Credits::iterator from, Credits::iterator to,
                           const std::function<bool(const Credit&)>& which, Error error) {
    std::vector<Done> told;
    for (auto each = from; each != to;)
        if (which(*each)) {
            told.push_back(std::move(each->done));
            each = credits.erase(each);
        } else {
            ++each;
        }
    // Should the process end before this is on disk, the tag tells the next run that they have landed.
    store();
    sending = false;
    sendNext();
    for (const Done& done : told)
        if (done)
            done(error);
}

void WalletCredits::finish(Credits::iterator credit, Error error) {
    finish(
        credit, std::next(credit), [](const Credit&) { return true; }, error);
}

/// Kept for a later `resume` or `add` of its user.
void WalletCredits::pause(Credits::iterator credit) {
    const Done done = std::exchange(credit->done, nullptr);
    credit->stats = {};
    sending = false;
    sendNext();
    if (done)
        done(Error::Unavailable);
}

} // namespace zimo

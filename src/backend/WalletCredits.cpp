#include "backend/WalletCredits.h"

#include "app/Constants.h"
#include "engine/core/Clock.h"
#include "engine/core/Lifetime.h"

namespace zimo {

namespace {

constexpr auto tagKey = "k";

} // namespace

void WalletCredits::add(const firebase::database::DatabaseReference& stats, std::int64_t delta, Done done) {
    if (runMs < 0)
        runMs = engine::currentTimeMs();
    queue.push_back({stats, delta, std::to_string(runMs) + "-" + std::to_string(++made), std::move(done)});
    if (queue.size() == 1)
        sendFirst();
}

void WalletCredits::sendFirst() {
    const Credit& credit = queue.front();
    credit.stats.UpdateChildren(
        {{nodes::coins, firebase::database::ServerIncrement(credit.delta)}, {tagKey, credit.tag}},
        engine::onEngineThread([this](firebase::Error error) { onWritten(error); }));
}

void WalletCredits::onWritten(firebase::Error error) {
    if (error != firebase::Error::Disconnected)
        return finishFirst(error);
    queue.front().stats.Child(tagKey).GetValue(
        engine::onEngineThread([this](const firebase::Result<firebase::database::DataSnapshot>& result) {
            if (!result.Succeeded())
                return finishFirst(result.error);
            if (result.value->value.AsString() == queue.front().tag)
                return finishFirst(firebase::Error::None);
            sendFirst();
        }));
}

void WalletCredits::finishFirst(firebase::Error error) {
    const Credit credit = std::move(queue.front());
    queue.pop_front();
    if (!queue.empty())
        sendFirst();
    if (credit.done)
        credit.done(error);
}

} // namespace zimo

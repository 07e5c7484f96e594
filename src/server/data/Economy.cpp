/*
 * Keeps the default settings and bet room fees as database records, and looks a fee up again at
 * each call, so a changed record counts from the next one. The payment check relies on the same
 * range test as the fee lookup.
 */
#include "server/data/Economy.h"

namespace server {
namespace {

const RecordId config{Db::Main, "Cnf", ""};
const RecordId betRooms{Db::Main, "Rm", ""};
// Four such fees make 4'000'000'000'000'000, well within int64_t.
constexpr int64_t largestFee = 1'000'000'000'000'000;

} // namespace

void fillDefaultSettings(Databases& databases) {
    if (databases.get(config).isNull())
        databases.put(config, Value::Map{{"db", 500}, {"adc", 10}, {"rAd", 0}, {"lM", Value::Array{}}});
    if (databases.get(betRooms).isNull()) {
        Value::Map fees;
        // The size is read before the insertion, so 1'000 becomes `r1` and 1'000'000 becomes `r9`.
        for (const int fee : {1'000, 5'000, 10'000, 25'000, 50'000, 100'000, 200'000, 500'000, 1'000'000})
            fees.emplace("r" + std::to_string(fees.size() + 1), fee);
        databases.put(betRooms, std::move(fees));
    }
}

std::optional<int64_t> entryFee(const Databases& databases, int64_t betRoom) {
    const Value fee = databases.get(betRooms)["r" + std::to_string(betRoom)];
    // An operator's fee outside these would pay coins, or overflow the pot of four.
    const bool sound = fee.isInt() && fee.asInt() >= 0 && fee.asInt() <= largestFee;
    return sound ? std::optional(fee.asInt()) : std::nullopt;
}

bool canPay(const Databases& databases, const std::string& uid, int64_t betRoom) {
    const auto fee = entryFee(databases, betRoom);
    return fee && databases.get(statsOf(uid))["c"].asInt() >= *fee;
}

} // namespace server

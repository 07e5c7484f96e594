/*
 * Reads the table of bet rooms and the lists of active ones from storage, and turns them into
 * sorted records, fees and texts for the screens. The table is parsed afresh on each request and
 * nothing is cached here, so a change in storage shows at the next call. Room ids for players are
 * made and checked apart from that table.
 */
#include "ui/CommonGameUtils.h"

#include "engine/core/Clock.h"
#include "records/BetRoom.h"
#include "records/JsonHelper.h"
#include "ui/Random.h"
#include "ui/Storage.h"
#include "ui/StringUtil.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

#include <fmt/core.h>

namespace zimo {
namespace {

// The position gives the id: 1'000 belongs to "r1" and 1'000'000 to "r9". A fee inserted in the
// middle would shift the ids after it.
constexpr std::array defaultFees{1'000, 5'000, 10'000, 25'000, 50'000, 100'000, 200'000, 500'000, 1'000'000};

struct CoinUnit {
    std::int64_t coins;
    char suffix;
};
constexpr CoinUnit thousand{1'000, 'K'}, million{1'000'000, 'M'}, billion{1'000'000'000, 'B'};

firebase::VariantMap storedBetRooms() {
    return JsonHelperFirebase::convertStringToVariant(Storage::getBetRooms().c_str()).AsMap();
}

// A kind that is neither of the two named here reads the two-player list.
std::set<std::string> activeRoomIds(int kind) {
    const std::string list = kind == CommonGameUtils::fourPlayerRooms ? Storage::getFourPlayerActiveBetRooms()
                             : kind == CommonGameUtils::friendsRooms  ? Storage::getFriendsActiveBetRooms()
                                                                      : Storage::getActiveBetRooms();
    std::set<std::string> ids;
    for (const std::string& id : StringUtil::splitString(list, ","))
        ids.insert(StringUtil::trim_copy(id));
    return ids;
}

/// The table comes from the server, so a fee may be any number.
int truncatedFee(double fee) {
    // NaN must be caught first, since clamping leaves it NaN and converting that to int is
    // undefined. The clamp keeps 3e9 from overflowing: it becomes INT_MAX.
    return std::isnan(fee) ? 0 : static_cast<int>(std::clamp<double>(fee, INT_MIN, INT_MAX));
}

} // namespace

std::string CommonGameUtils::getDefaultBetRooms() {
    firebase::VariantMap rooms;
    for (std::size_t i = 0; i < defaultFees.size(); ++i)
        rooms[fmt::format("r{}", i + 1)] = std::int64_t{defaultFees[i]};
    return JsonHelperFirebase::convertVariantToString(rooms);
}

std::vector<BetRoom*> CommonGameUtils::getBetRooms(bool onlyActive, int kind) {
    const std::set<std::string> active = activeRoomIds(kind);
    std::vector<BetRoom*> rooms;
    for (const auto& [paddedKey, fee] : storedBetRooms()) {
        const std::string key = StringUtil::trim_copy(paddedKey);
        // `substr(1)` below throws on an empty string.
        if (key.empty())
            continue;
        const std::string id = StringUtil::trim_copy(key.substr(1));
        if (onlyActive && !active.contains(id))
            continue;
        auto* room = rooms.emplace_back(engine::make<BetRoom>());
        room->setId(StringUtil::toInt(id));
        room->setE(truncatedFee(fee.AsDouble()));
    }
    // The map is ordered by key as text, which puts "r10" before "r2", so the order has to come
    // from the fee.
    std::ranges::sort(rooms, {}, [](const BetRoom* room) { return room->getE(); });
    return rooms;
}

// The key is looked up exactly as given, with no trimming.
std::string CommonGameUtils::getBetAmount(const std::string& roomKey) {
    const firebase::VariantMap rooms = storedBetRooms();
    const auto room = rooms.find(roomKey);
    return room == rooms.end() ? "" : room->second.AsString();
}

std::string CommonGameUtils::getCoinCountText(std::int64_t value, std::int64_t threshold) {
    if (value < threshold)
        return std::to_string(value);
    const CoinUnit unit = value >= billion.coins ? billion : value >= million.coins ? million : thousand;
    // The one decimal is cut, not rounded: 1'290'000 gives whole 1 and rest 290'000, then
    // 2'900'000 / 1'000'000 = 2, so "1.2M". A rest of 0 drops the decimal, as in "25K".
    const std::int64_t whole = value / unit.coins, rest = value % unit.coins;
    return rest == 0 ? fmt::format("{}{}", whole, unit.suffix)
                     : fmt::format("{}.{}{}", whole, rest * 10 / unit.coins, unit.suffix);
}

bool CommonGameUtils::isRoomId(std::string_view text) {
    return !text.empty() && text.size() <= maxRoomIdDigits &&
           text.find_first_not_of("0123456789") == text.npos;
}

std::string CommonGameUtils::generateRoomId() {
    std::string id;
    for (int i = 0; i < 4; ++i)
        id += std::to_string(Random::nextInt(10));
    // The clock's part is not padded with zeros, so the length varies: "5071" and a remainder of
    // 42 make "507142".
    return id + std::to_string(engine::currentTimeMs() % 10'000);
}

} // namespace zimo

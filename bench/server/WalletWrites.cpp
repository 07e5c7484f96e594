#include "server/WalletWrites.h"

#include "Table.h"
#include "server/ProcessorTime.h"
#include "support/RawClient.h"
#include "support/ServerProcess.h"
#include "support/TempFolder.h"

#include <fmt/core.h>

namespace bench {
namespace {

constexpr int rounds = 8;
constexpr int writesPerRound = 4000;
/// Writes in flight at once, as a busy device has them.
constexpr int window = 50;

/// `valueOf(i)` is the value of the i-th write; each changes the wallet, so that each is stored.
template <typename ValueOf>
double cpuUsPerWrite(test::RawClient& client, pid_t server, const std::string& wallet, ValueOf valueOf) {
    const double before = cpuUs(server);
    for (int sent = 0; sent < writesPerRound; sent += window) {
        for (int write = sent; write < sent + window; ++write)
            client.post({.op = wire::Op::Set, .path = wallet, .value = valueOf(write)});
        for (int write = 0; write < window; ++write) {
            if (client.nextReply().status != wire::Status::Ok)
                fail("a wallet write was refused");
        }
    }
    return (cpuUs(server) - before) / writesPerRound;
}

} // namespace

void measureWalletWrites(const std::string& program) {
    const test::TempFolder folder;
    const test::ServerProcess server({program, "--listen", "127.0.0.1:0", "--data-dir", folder.path()});
    const auto account = test::http(server.port(), "POST /auth/anonymous").body;
    test::RawClient client(server.port(), server::Db::Main, account["token"].asString());
    const std::string wallet = fmt::format("S/{}/c", account["uid"].asString());

    // The forms take turns, and lead in turn, so that both meet the same load from elsewhere.
    std::vector<double> sets;
    std::vector<double> increments;
    for (int round = 0; round < rounds; ++round) {
        for (const bool increment : {round % 2 == 0, round % 2 != 0}) {
            if (increment)
                increments.push_back(cpuUsPerWrite(client, server.pid(), wallet,
                                                   [](int) { return wire::serverIncrement(1); }));
            else
                sets.push_back(cpuUsPerWrite(client, server.pid(), wallet, [round](int write) {
                    return wire::Value(round * writesPerRound + write);
                }));
        }
    }
    const double set = percentile(sets, 50);
    const double increment = percentile(increments, 50);
    printRow("server: processor time per wallet write as an increment, median of rounds",
             fmt::format("{:.1f} µs", increment), fmt::format("{:.1f} µs, as a set", set),
             "at most 1.1 times", increment <= 1.1 * set);
}

} // namespace bench

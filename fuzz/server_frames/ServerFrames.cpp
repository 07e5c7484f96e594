// Plays a script of frames against the server, without sockets or disk. Each line is one step:
//
//   0 to 3, then a frame   user 0 to 3 sends it to main
//   4 to 7, then a frame   the same users send it to lobby
//   8, then a frame        a socket that has not signed in sends it to main
//   b, then a digit        that user asks for computer opponents
//   t, then a digit        ten to that power of milliseconds pass
//   c, x                   the writes so far are committed, or refused by the disk
//
// In a frame @0 to @3 stand for the users' ids, @V for a bystander's, and @G for the newest match's key.
// Users 0 to 2 start in a match with one computer seat.

#include "server/Hub.h"
#include "server/data/Accounts.h"
#include "server/data/Economy.h"
#include "server/matches/Match.h"
#include "wire/Json.h"

#include <cstdio>
#include <cstdlib>

namespace {

using namespace server;

constexpr int userCount = 4;
constexpr std::string_view secret = "the bystander's secret";

void check(bool holds, const char* promise) {
    if (holds)
        return;
    std::fprintf(stderr, "Broken: %s\n", promise);
    std::abort();
}

struct MemoryStore final : Store {
    bool write(std::span<const Change> changes) override {
        if (refusing)
            return false;
        for (const Change& change : changes) {
            check(change.after.isNull() || wire::isStorable(change.after, pathOf(change.record).size()),
                  "records are valid");
            check(wire::parseJson(wire::toJson(change.after)) == change.after, "records survive as text");
            copy.put(change.record, change.after);
            if (change.record.table == "G" && change.before.isNull())
                newestMatch = change.record.key;
        }
        return true;
    }
    bool foldSome() override { return false; }

    Databases copy;
    std::string newestMatch;
    bool refusing = false;
};

struct Socket final : Peer {
    void send(const Frame& sent) override {
        const std::string_view frame = sent.text();
        check(wire::decodeServerMessage(frame).has_value(), "the server sends only its messages");
        check(frame.find(secret) == std::string_view::npos, "nobody reads another user's nodes");
    }

    SocketId id = 0;
};

class Script {
public:
    Script() : store(new MemoryStore), hub({}, std::unique_ptr<Store>(store), [this] { return nowMs; }) {
        Databases& databases = hub.databases();
        NewMatch match{Db::Main, 1, 4, {}};
        for (Credentials& user : users) {
            user = signUpGuest(databases);
            databases.put(statsOf(user.uid), {"c"}, 5000);
            match.people.push_back({user.uid, "Name", "1", "IN"});
        }
        match.people.pop_back();
        openMatch(databases, match, nowMs);
        databases.put(statsOf(bystander), bystanderStats);
        // Stored, so that a refusal of the disk later cannot undo them.
        hub.commit();
        hub.lapseAfresh();
        for (size_t index = 0; index < sockets.size(); ++index)
            connect(index);
    }

    void step(char action, std::string_view rest) {
        const unsigned digit = rest.empty() ? 0 : static_cast<unsigned>(rest[0] - '0') % 10;
        if (action >= '0' && action <= '8') {
            send(action - '0', rest);
        } else if (action == 'b') {
            hub.requestComputers(users[digit % userCount].uid);
        } else if (action == 't') {
            int64_t ms = 1;
            for (unsigned power = 0; power < digit; ++power)
                ms *= 10;
            nowMs += ms;
            hub.lapse();
        } else {
            store->refusing = action == 'x';
            hub.commit();
            store->refusing = false;
        }
    }

    void finish() {
        hub.commit();
        const Databases& databases = hub.databases();
        check(databases.get(statsOf(bystander)) == bystanderStats, "nobody writes another user's nodes");
        check(entryFee(databases, 1) == 1000, "nobody writes the bet rooms");
        for (const Db db : {Db::Main, Db::Lobby, Db::Ledger}) {
            check(databases.readNode(db, {}) == store->copy.readNode(db, {}), "memory and disk agree");
            for (const auto& [key, record] : databases.table(db, "G"))
                checkPlaces(Match(record));
        }
    }

private:
    static void checkPlaces(const Match& match) {
        std::set<Seat> placed;
        for (int place = 0; place < maxSeats; ++place) {
            if (const auto seat = match.seatNamed(match["O"]["W"][numbered("w", place)].asString()))
                check(placed.insert(*seat).second, "no seat has two places");
        }
        check(match["s"] != MatchOver || std::ssize(placed) == match.seatCount(),
              "the end places every seat");
    }

    void connect(size_t index) {
        Socket& socket = sockets[index];
        socket.id = hub.open(socket, index / userCount == 1 ? Db::Lobby : Db::Main);
        if (index < 2 * userCount)
            hub.receive(socket.id, wire::encode(wire::Request{.op = wire::Op::Auth,
                                                              .token = users[index % userCount].token}));
    }

    void send(size_t index, std::string_view text) {
        // Only the bystander knows its secret: a frame that holds it, even as a path, could have it quoted
        // back.
        const std::string frame = withNames(text);
        if (frame.find(secret) != std::string::npos)
            return;
        if (hub.receive(sockets[index].id, frame))
            return;
        hub.close(sockets[index].id);
        connect(index);
    }

    std::string withNames(std::string_view text) const {
        std::string frame;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '@' || i + 1 == text.size()) {
                frame += text[i];
                continue;
            }
            const auto name = static_cast<unsigned char>(text[++i]);
            frame += name == 'G' ? store->newestMatch : name == 'V' ? bystander : users[name % userCount].uid;
        }
        return frame;
    }

    const std::string bystander = "bystander";
    const Value bystanderStats = Value::Map{{"c", 5000}, {"v", secret}};
    int64_t nowMs = 1'800'000'000'000;
    std::array<Credentials, userCount> users;
    std::array<Socket, 2 * userCount + 1> sockets;
    MemoryStore* store;
    Hub hub;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    Script script;
    for (std::string_view text(reinterpret_cast<const char*>(bytes), size); !text.empty();) {
        const std::string_view line = text.substr(0, text.find('\n'));
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        if (!line.empty())
            script.step(line[0], line.substr(1));
    }
    script.finish();
    return 0;
}

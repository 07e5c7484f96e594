/*
 * Gives the tests an app wired to a test server, with its callbacks gathered in plain lists. The
 * app's clock is derived from the server's, so advancing the server moves both. Operations take
 * `note()` as their completion, and `settle` has to run before the lists are read.
 */
#pragma once

#include "firebase/App.h"
#include "firebase/Auth.h"
#include "firebase/Database.h"
#include "support/TestServer.h"

#include <vector>

namespace test {

/// Writes down what it hears. Read it after `settle`.
struct Recorder : firebase::database::ValueListener {
    void OnValueChanged(const firebase::database::DataSnapshot& snapshot) override {
        values.push_back(snapshot.value);
    }
    // Remains None for as long as the listener is not cancelled.
    void OnCancelled(const firebase::Error& error, const char*) override { cancelled = error; }

    firebase::VariantVector values;
    firebase::Error cancelled = firebase::Error::None;
};

/// An app on the server's stepped clock. Listeners must outlive it.
class Device {
public:
    // With the server at 10,000 the app reads 8,766, so mistaking one clock for the other shows.
    static constexpr std::int64_t clockBehindMs = 1234;

    // Returns only after the first connection attempt has settled, so `connections` already holds
    // its result.
    explicit Device(TestServer& testServer, const std::string& folder = "")
        : server(testServer),
          app({.serverUrl = server.url(),
               .dataFolder = folder,
               .onConnectionChanged = [this](bool connected) { connections.push_back(connected); },
               .clockMs = [this] { return server.nowMs() - clockBehindMs; },
               .steppedClock = true,
               .patience = std::chrono::minutes(1)}) {
        settle();
    }

    void settle() { app.Settle(); }
    /// Lets the longest back-off pass.
    void waitToReconnect() {
        server.advance(4'000);
        settle();
    }

    firebase::auth::Auth& auth() { return *firebase::auth::Auth::GetAuth(&app); }
    // Empty while nobody is signed in.
    std::string uid() { return auth().GetCurrentUser() ? auth().GetCurrentUser()->uid : ""; }
    void signIn() {
        auth().SignInAnonymously({});
        settle();
    }

    firebase::database::DatabaseReference main(std::string_view path = {}) {
        return firebase::database::Database::GetInstance(&app)->GetReference(path);
    }
    // Needs a signed-in user: an empty uid makes an invalid reference.
    firebase::database::DatabaseReference stats() { return main("S").Child(uid()); }
    wire::Value storedStats() { return server.read(server::Db::Main, "S/" + uid()); }

    /// A completion that appends to `outcomes`.
    auto note() {
        // Some completions receive a result with an `error` member, others the bare error; the
        // check at compile time picks the right form.
        return [this](const auto& outcome) {
            if constexpr (requires { outcome.error; })
                outcomes.push_back(outcome.error);
            else
                outcomes.push_back(outcome);
        };
    }

    TestServer& server;
    std::vector<firebase::Error> outcomes;
    std::vector<bool> connections;
    // Last, so that the lists its callbacks write to exist before it and are destroyed after it.
    firebase::App app;
};

} // namespace test

#pragma once

#include "app/Singleton.h"
#include "backend/FirebaseNode.h"
#include "backend/WalletCredits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zimo {

/// Keeps the device's copies of the player's nodes in step with the default database. Engine thread only.
///
/// An operation that lacks a signed-in user, or the stored statistics it starts from, does nothing and
/// reports nothing. While the database is disconnected a request waits, so a caller that shows a loader
/// sets its own time limit. A slot may be null.
class FireBaseDB : public Singleton<FireBaseDB> {
public:
    void initFireBaseDb(firebase::App* app);
    /// The default database's root; unset without an app.
    const firebase::database::DatabaseReference& getRoot() const { return root; }

    // The profile.

    /// Stores the user's profile on the device: the database's if it has one, else `user`.
    void writeNewPlayerData(User* user, const std::string& uid, CallbackSlot* slot);
    /// Writes the name, avatar and country; on success `user` is the stored profile.
    void saveUserNameAndAvatar(User* user, CallbackSlot* slot);
    /// Records which user the Facebook id belongs to.
    void mapUser();

    // The wallet and the statistics. The stored coins change only when the wallet listener reports.

    void setUserLogInListener(const std::string& uid);
    void removeUserLogInListener();
    void setUserCoinsListener(const std::string& uid);
    void removeUserCoinsListener() { coinsListener.stop(); }
    void setMultiPlayerStatsListener(const std::string& uid);
    void removeMultiPlayerStatsListener() { statsListener.stop(); }

    /// Loads the statistics unless they are stored; a new player gets the defaults.
    void fetchUserStats();
    /// Uploads the level, experience and computer-mode statistics if they are marked for it.
    void updateStats();
    void updateMultiplayerGameStats(const firebase::VariantMap& children);
    /// Adds `delta` to the wallet as the server holds it, also if this run ends before it is sent. The
    /// stored statistics must be the user's.
    void updateWinCoins(const std::string& uid, std::int64_t delta);

    /// Record the claim and credit the coins, then post the reward's event; or post the failure event,
    /// undoing the claim if the server refused the credit.
    void claimDailyReward(int coins, int day);
    void claimSpinWheelReward(int coins, int spinCount);

    // The server's tables.

    using ConfigHandler = std::function<void(void*)>;
    /// Stores the bet rooms and the configuration, and passes the `Config*` to `onConfig` if that is set.
    void getConfig(ConfigHandler onConfig);
    void getBetRooms(CallbackSlot* slot);

private:
    using DataSnapshot = firebase::database::DataSnapshot;

    template <class Node>
    Node* startRequest(const firebase::database::DatabaseReference& reference, CallbackSlot* slot);
    void endRequest(FirebaseNode* node, bool succeeded);
    void read(FirebaseNode* node, NodeWatch::ValueHandler onValue);

    UserNode* startProfileRequest(User* user, const std::string& uid, CallbackSlot* slot);
    void onUserRecordReceived(const DataSnapshot& snapshot, UserNode* node);
    void addNewUserToDB(UserNode* node);
    void writeProfile(UserNode* node, const firebase::VariantMap& children);
    void onUserSuccessfullySaved(bool saved, UserNode* node);

    void onConfigReceived(const firebase::Variant& value, FirebaseNode* node, const ConfigHandler& onConfig);
    void onBetRoomsReceived(const firebase::Variant& value, FirebaseNode* node);

    static std::string currentUid();
    firebase::database::DatabaseReference statsOf(const std::string& uid) const;
    void onUserStatsFetched(const firebase::Variant& value);
    static bool canCredit(const std::string& uid);
    /// Credits a reward. `record` stores the claim, in the same write as the credit, and returns what it
    /// replaced, which `undo` puts back if the server refuses the credit.
    void claim(int coins, const std::function<std::string()>& record,
               std::function<void(const std::string&)> undo, const char* paidEvent);

    firebase::database::DatabaseReference root;
    WalletCredits credits{currentUid};
    NodeWatch coinsListener;
    NodeWatch statsListener;
    std::vector<std::unique_ptr<FirebaseNode>> requests;
};

template <class Node>
Node* FireBaseDB::startRequest(const firebase::database::DatabaseReference& reference, CallbackSlot* slot) {
    auto* node = static_cast<Node*>(requests.emplace_back(std::make_unique<Node>()).get());
    node->reference = reference;
    node->addFirebaseCallback(slot);
    return node;
}

} // namespace zimo

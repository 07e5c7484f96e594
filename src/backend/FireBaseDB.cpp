// Requests in general, the profile and the server's tables. FireBaseDBWallet.cpp has the rest.

#include "backend/FireBaseDB.h"

#include "app/Constants.h"
#include "app/FacebookHandler.h"
#include "backend/FireBaseAuth.h"
#include "engine/core/Lifetime.h"
#include "records/Config.h"
#include "records/JsonHelper.h"
#include "ui/Storage.h"

#include <algorithm>

namespace zimo {

using firebase::Error;

void FireBaseDB::initFireBaseDb(firebase::App* app) {
    if (!app)
        return;
    root = firebase::database::Database::GetInstance(app)->GetReference();
    root.GoOnline();
}

std::string FireBaseDB::currentUid() {
    return FireBaseAuth::getInstance()->getCurrentUserId();
}

void FireBaseDB::endRequest(FirebaseNode* node, bool succeeded) {
    // The erase below destroys the node, so its slots are copied out first. The callbacks run last
    // because a handler may start a new request, which changes the list. No caller may touch the
    // node after this.
    const CallbackManager caller = *node;
    std::erase_if(requests, [node](const auto& request) { return request.get() == node; });
    if (succeeded)
        caller.onFirebaseCallbackSuccess(nullptr);
    else
        caller.onFirebaseCallbackFail();
}

// On a value the node stays alive and `onValue` has to end the request; on a failure it is ended
// here. With an unset reference that happens before this returns, so callers must not use the node
// afterwards.
void FireBaseDB::read(FirebaseNode* node, NodeWatch::ValueHandler onValue) {
    if (!node->reference.IsSet())
        return endRequest(node, false);
    node->listener.start(node->reference, std::move(onValue), [this, node] { endRequest(node, false); });
}

UserNode* FireBaseDB::startProfileRequest(User* user, const std::string& uid, CallbackSlot* slot) {
    auto* node = startRequest<UserNode>(root.Child(nodes::profiles).Child(uid), slot);
    node->user = user;
    return node;
}

void FireBaseDB::writeNewPlayerData(User* user, const std::string& uid, CallbackSlot* slot) {
    UserNode* node = startProfileRequest(user, uid, slot);
    read(node, [this, node](const DataSnapshot& snapshot) { onUserRecordReceived(snapshot, node); });
}

void FireBaseDB::onUserRecordReceived(const DataSnapshot& snapshot, UserNode* node) {
    // Only the first value is wanted. The write that may follow changes this same node, and would
    // be reported back here while the request is still open.
    node->listener.stop();
    if (!node->user)
        return endRequest(node, false);
    if (!snapshot.value.IsMap())
        return addNewUserToDB(node);

    // From here the node holds the database's record, and `offered` keeps the profile built at
    // sign-in. With equal marks, such as "f" and "f", the record is stored on the device as it is
    // and nothing is written. With "f" in the database and "fb" offered, the name, avatar and mark
    // are taken over, while the record's other fields, such as the country, stay.
    const RefPtr<User> offered = std::exchange(node->user, recordFrom<User>(snapshot.value));
    if (node->user->getP() == offered->getP())
        return onUserSuccessfullySaved(true, node);
    node->user->setN(offered->getN());
    node->user->setA(offered->getA());
    node->user->setP(offered->getP());
    addNewUserToDB(node);
}

void FireBaseDB::addNewUserToDB(UserNode* node) {
    writeProfile(node, node->user->toMap());
}

void FireBaseDB::saveUserNameAndAvatar(User* user, CallbackSlot* slot) {
    if (const std::string uid = currentUid(); user && !uid.empty())
        writeProfile(startProfileRequest(user, uid, slot),
                     {{"a", user->getA()}, {"n", user->getN()}, {"c", user->getC()}});
}

// Updates just the children given, so saving a name and avatar leaves the provider mark as it is.
// The answer is moved to the engine thread because it ends the request, and the request list has
// no lock. Until then the list keeps the node alive.
void FireBaseDB::writeProfile(UserNode* node, const firebase::VariantMap& children) {
    node->reference.UpdateChildren(children, onEngineThread([this, node](Error error) {
                                       onUserSuccessfullySaved(error == Error::None, node);
                                   }));
}

// The device's profile changes only once the database holds the same data, so a refused write
// leaves the earlier one in place. It is stored before endRequest, which destroys the node.
void FireBaseDB::onUserSuccessfullySaved(bool saved, UserNode* node) {
    if (saved)
        Storage::setUser(node->user);
    endRequest(node, saved);
}

void FireBaseDB::mapUser() {
    // Only a Facebook user has an id to map. For others the flag stays set, and initAppInitials
    // asks again the next time it runs with a stored profile.
    if (FireBaseAuth::getInstance()->getUserLogInState() != UserLogInState::FB_USER_SAVED)
        return;
    // An empty id is no key: the write fails, and the mapping stays due.
    const auto entry = root.Child(nodes::mapping).Child(FacebookHandler::getInstance()->getFbID());
    entry.SetValue(currentUid(), onEngineThread([](Error error) {
                       if (error == Error::None)
                           Storage::setMapUser(false);
                   }));
}

void FireBaseDB::getConfig(ConfigHandler onConfig) {
    if (currentUid().empty())
        return;
    // A separate request without a slot: its failure does not affect the configuration's.
    getBetRooms(nullptr);
    auto* node = startRequest<FirebaseNode>(root.Child(nodes::config), nullptr);
    read(node, [this, node, onConfig = std::move(onConfig)](const DataSnapshot& snapshot) {
        onConfigReceived(snapshot.value, node, onConfig);
    });
}

void FireBaseDB::onConfigReceived(const firebase::Variant& value, FirebaseNode* node,
                                  const ConfigHandler& onConfig) {
    // The configuration is stored before the handler runs, so the handler may also read it from
    // Storage. Anything but a map keeps the stored one, and the handler is not called.
    if (value.IsMap()) {
        const auto config = recordFrom<Config>(value);
        Storage::setConfig(config);
        if (onConfig)
            onConfig(config.get());
    }
    endRequest(node, value.IsMap());
}

void FireBaseDB::getBetRooms(CallbackSlot* slot) {
    auto* node = startRequest<FirebaseNode>(root.Child(nodes::betRooms), slot);
    read(node, [this, node](const DataSnapshot& snapshot) { onBetRoomsReceived(snapshot.value, node); });
}

void FireBaseDB::onBetRoomsReceived(const firebase::Variant& value, FirebaseNode* node) {
    // The table is kept as JSON text, not as a record. A value that is no map leaves the stored
    // text unchanged and fails the request.
    if (value.IsMap())
        Storage::setBetRooms(JsonHelperFirebase::convertVariantToString(value));
    endRequest(node, value.IsMap());
}

} // namespace zimo

/*
 * Sets up sign-in and the database from one app, then handles the return to the foreground, invite
 * links and bot requests. An opened link travels from the listener to the engine thread as an
 * event; a new invite is built as a long link, shortened, and reported to one of the two handlers.
 * initializeFireBase comes first: without its app no link listener is set and creating a link
 * reports failure.
 */
#include "backend/Fire_Base.h"

#include "app/Constants.h"
#include "backend/FireBaseAuth.h"
#include "backend/FireBaseDB.h"
#include "engine/core/CustomEvents.h"
#include "engine/core/Scheduler.h"
#include "firebase/App.h"
#include "firebase/Functions.h"
#include "ui/StringUtil.h"

namespace zimo {

namespace links = firebase::dynamic_links;

void DynamicLinkReceiveListener::OnDynamicLinkReceived(const links::DynamicLink* link) {
    if (!link)
        return;
    // A link ending in "/?roomId=7&betRoomId=2" posts "roomId=7&betRoomId=2"; one without a "?"
    // posts nothing.
    if (const auto pieces = StringUtil::splitString(link->url, "?"); pieces.size() >= 2)
        runOnEngineThread([query = pieces[1]] { postEvent(events::receivedRoomIdFromLink, query); });
}

void Fire_Base::initializeFireBase() {
    app = firebase::App::GetInstance();
    FireBaseAuth::getInstance()->initFireBaseAuthManager(app);
    FireBaseDB::getInstance()->initFireBaseDb(app);
}

void Fire_Base::onResume() {
    // Checked first, so that after a Facebook logout no user is left for updateStats to upload
    // for.
    FireBaseAuth::getInstance()->checkForFbLogout();
    FireBaseDB::getInstance()->updateStats();
}

void Fire_Base::setListenertoDynamicLinks() {
    if (!app || linkListener)
        return;
    // Kept as a member because SetListener receives a bare pointer; a second call changes nothing.
    linkListener = std::make_unique<DynamicLinkReceiveListener>();
    links::SetListener(*app, linkListener.get());
}

void Fire_Base::createDynamicLinkWithRoomId(const ValueMap& room) {
    const auto report = [created = onDynamicLinkCreated,
                         failed = onDynamicLinkFailed](const firebase::Result<std::string>& link) {
        if (link.Succeeded() && created)
            created(*link.value);
        else if (!link.Succeeded() && failed)
            failed();
    };
    if (!app)
        return report({firebase::Error::Unavailable});

    const firebase::LinkSettings& settings = app->GetSettings().links;
    const Value ids = room;
    std::string deepLink = settings.webBase;
    // Without a room id the invite is just the web base, which carries no query.
    if (const std::string roomId = ids[startKeys::roomId].asString(); !roomId.empty())
        deepLink += "/?roomId=" + roomId + "&betRoomId=" + ids[startKeys::betRoomId].asString();
    const std::string longLink = links::GetLongLink({.deepLink = deepLink,
                                                     .domain = settings.domain,
                                                     .packageName = settings.packageName,
                                                     .title = "Zimo Game",
                                                     .description = "Play and Enjoy with frineds!!"});
    links::GetShortLink(*app, longLink, report);
}

void Fire_Base::addBotRequestFromServer(const std::string& text) {
    if (auto* functions = firebase::functions::Functions::GetInstance(app))
        functions->Call("requestForBot", firebase::VariantMap{{"text", text}});
}

} // namespace zimo

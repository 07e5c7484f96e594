#pragma once

#include "app/Singleton.h"
#include "engine/core/Value.h"
#include "firebase/DynamicLinks.h"

#include <functional>
#include <memory>
#include <string>

namespace zimo {

/// Posts the query of an opened invite link as a custom event, whose data is that text.
class DynamicLinkReceiveListener : public firebase::dynamic_links::Listener {
public:
    void OnDynamicLinkReceived(const firebase::dynamic_links::DynamicLink* link) override;
};

/// Starts the backend's services, and serves invite links and the bot request. Engine thread only.
class Fire_Base : public Singleton<Fire_Base> {
public:
    /// Without an app from the host, no service is set up and all of them do nothing.
    void initializeFireBase();
    void onResume();

    void setListenertoDynamicLinks();
    /// Builds the invite link for the map's "roomId" and "betRoomId", and reports to the two members below
    /// as they are now.
    void createDynamicLinkWithRoomId(const engine::ValueMap& room);

    /// Asks the server to fill the waiting match with computer seats. A failure is not reported.
    void addBotRequestFromServer(const std::string& text);

    /// These two run on the backend's thread: fill them through `onEngineThread`.
    std::function<void(std::string link)> onDynamicLinkCreated;
    std::function<void()> onDynamicLinkFailed;

private:
    firebase::App* app = nullptr;
    std::unique_ptr<DynamicLinkReceiveListener> linkListener;
};

} // namespace zimo

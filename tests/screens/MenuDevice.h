#pragma once

#include "app/AppHelper.h"
#include "backend/FireBaseAuth.h"
#include "screens/HomeScreen.h"
#include "support/GameHarness.h"
#include "support/TestServer.h"
#include "ui/CustomButton.h"

namespace test {

/// A device whose player is on the home menu.
struct MenuDevice : GameHarness {
    using GameHarness::GameHarness;

    /// Signs in as a guest. The daily reward is then open above the menu.
    void arrive() {
        launchOnline();
        ASSERT_TRUE(stepUntil([] { return findPicture("guest.png"); }));
        choose(findPicture("guest.png"));
        ASSERT_TRUE(find<zimo::HomeScreen>());
    }

    void arriveAtBareMenu() {
        arrive();
        back();
    }

    // Each of these waits for the animations that it starts.

    void choose(const engine::Node* node) {
        tap(node);
        step(0.8);
    }
    void chooseText(std::string_view text) {
        SCOPED_TRACE(text);
        choose(findText(text));
    }
    void choosePicture(std::string_view name) {
        SCOPED_TRACE(name);
        choose(findPicture(name));
    }
    void back() {
        pressBack();
        step(0.5);
    }

    /// The player's node under "S" or "U", as the server has it.
    wire::Value onServer(const std::string& table) {
        return server().read(server::Db::Main,
                             table + "/" + zimo::FireBaseAuth::getInstance()->getCurrentUserId());
    }
};

} // namespace test

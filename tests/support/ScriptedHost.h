#pragma once

#include "engine/system/Bridge.h"
#include "engine/system/Host.h"

#include <vector>

namespace test {

/// A host whose answers a test sets, and which remembers what it was asked.
class ScriptedHost : public engine::Host {
public:
    // The script.

    engine::AppSettings settings;
    std::string language = "en";
    std::string clipboard;
    /// What the static methods return, by name. Erase one and the host has no such method.
    engine::ValueMap staticMethods;
    /// Whether a rewarded video is reported as watched. If not, there is no answer.
    bool watchesVideos = true;
    /// The parameters of the answer to "facebookLogin": a failure at first. Null gives no answer.
    engine::Value facebookAnswer = engine::ValueMap{{"fb_login_failed", "failed"}};

    /// Makes the next Facebook login succeed, after which the static methods know of it.
    void acceptFacebookLogin(const std::string& id, const std::string& name, const std::string& accessToken);
    /// Sends the app a bridge message, which it gets in the next frame. Any thread may call these two.
    static void send(std::string_view name, const engine::Value& parameters = {});
    static void reportConnection(bool connected);

    // The record.

    std::vector<engine::bridge::Message> messages;
    /// The names of the static methods called.
    std::vector<std::string> calls;
    std::vector<std::string> openedUrls;
    bool textInputActive = false;

    ScriptedHost();

    std::unique_ptr<engine::View> createView(const std::string& name,
                                             const engine::ContextAttributes& attributes) override;
    const engine::AppSettings& getSettings() const override { return settings; }
    std::string getLanguageCode() const override { return language; }
    bool openUrl(const std::string& url) override;
    std::string getClipboardText() const override { return clipboard; }
    void setTextInputActive(bool active) override { textInputActive = active; }
    void onBridgeMessage(const std::string& json) override;
    std::optional<engine::Value> callStaticMethod(std::string_view className, std::string_view method,
                                                  std::string_view signature,
                                                  const engine::ValueVector& arguments) override;

private:
    std::string facebookToken;
};

} // namespace test

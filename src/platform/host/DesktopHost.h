#pragma once

#include "engine/system/Host.h"
#include "host/Locale.h"
#include "host/Settings.h"

#include <atomic>

namespace host {

/// Answers the game as a phone's activity would, with what a desktop has: no ads and no Facebook login,
/// and the clipboard to share with.
class DesktopHost : public engine::Host {
public:
    /// `window` is handed to the engine when it asks for a view.
    DesktopHost(Settings hostSettings, std::unique_ptr<engine::View> window);

    /// Tells the game whether its server is in reach. Any thread may call it.
    void reportConnection(bool connected);

    std::unique_ptr<engine::View> createView(const std::string& name,
                                             const engine::ContextAttributes& attributes) override;
    const engine::AppSettings& getSettings() const override { return settings.app; }
    std::string getLanguageCode() const override { return locale.language; }
    bool openUrl(const std::string& url) override;
    std::string getClipboardText() const override;
    void setTextInputActive(bool active) override;
    void onBridgeMessage(const std::string& json) override;
    std::optional<engine::Value> callStaticMethod(std::string_view className, std::string_view method,
                                                  std::string_view signature,
                                                  const engine::ValueVector& arguments) override;

private:
    void share(const engine::Value& parameters);
    std::optional<engine::Value> callActivity(std::string_view call) const;

    Settings settings;
    Locale locale = readLocale();
    std::unique_ptr<engine::View> view;
    std::atomic<bool> online = false;
};

} // namespace host

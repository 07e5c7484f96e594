#pragma once

#include "engine/core/Value.h"
#include "engine/system/AppSettings.h"
#include "engine/system/View.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {

/// The program around the engine: the desktop, or a test's script. Called on the engine thread.
class Host {
public:
    virtual ~Host() = default;

    /// Null when no view can be opened.
    virtual std::unique_ptr<View> createView(const std::string& name,
                                             const ContextAttributes& attributes) = 0;
    virtual const AppSettings& getSettings() const = 0;
    /// Such as "en" or "pt".
    virtual std::string getLanguageCode() const = 0;
    virtual bool openUrl(const std::string& url) = 0;
    virtual std::string getClipboardText() const = 0;
    /// Whether something holds the keyboard focus.
    virtual void setTextInputActive(bool active) = 0;

    /// Takes a bridge message: a JSON object with "calling_method_name" and "calling_method_params".
    virtual void onBridgeMessage(const std::string& json) = 0;
    /// Nothing when the class has no static method of that name and signature.
    virtual std::optional<Value> callStaticMethod(std::string_view className, std::string_view method,
                                                  std::string_view signature,
                                                  const ValueVector& arguments) = 0;
};

/// The host is set before the app launches and outlives it.
Host& getHost();
void setHost(Host* host);

} // namespace engine

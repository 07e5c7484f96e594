#pragma once

#include "ui/CustomLayerColor.h"

namespace zimo {

/// A notice that slides in above every scene, takes no input, and removes itself after three seconds.
class Toast : public CustomLayerColor {
public:
    /// Near the top of the screen unless it is centred.
    static void showToast(const std::string& text, bool centred = false);
    static Toast* create(const std::string& text, bool centred) { return make<Toast>(text, centred); }
    bool init(const std::string& text, bool centred);

    /// The engine's, which is made here if it has none yet.
    static Node* getNotificationNode();

protected:
    bool build(const std::string& text, bool centred, Color textColor, std::string_view panelFile);
};

/// The notice of coins received.
class CoinToast : public Toast {
public:
    static void showToast(const std::string& text, bool centred = false);
    static CoinToast* create(const std::string& text, bool centred) { return make<CoinToast>(text, centred); }
    bool init(const std::string& text, bool centred);
};

} // namespace zimo

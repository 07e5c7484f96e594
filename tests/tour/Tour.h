#pragma once

#include "screens/MenuDevice.h"
#include "support/Rival.h"
#include "ui/LanguageManager.h"

namespace test {

/// One leg of the tour through every screen, in the language of the locale. It fails if the game misses a
/// picture, a sound or a text on the way. Pictures are taken only where $ZIMO_SCREENSHOTS names a folder,
/// as scripts/screenshots has it.
struct Tour : testing::Test, MenuDevice {
    Tour();
    ~Tour() override;

    /// A sight of the tour: lays the screen out, and takes its picture.
    void see(const std::string& name);
    /// Chooses the button whose title is that language key's text, in capitals.
    void chooseKey(std::string_view key) { chooseText(zimo::trUpper(key)); }
    void awaitText(std::string_view text, double limitSeconds = 30);
    /// Until the toasts have gone.
    void awaitCalm();

    const bool takesPictures = std::getenv("ZIMO_SCREENSHOTS") != nullptr;
};

} // namespace test

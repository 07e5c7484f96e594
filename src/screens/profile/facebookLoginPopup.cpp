/*
 * Lays out a message and two buttons, and each button hands its own callback to choose(), which
 * closes the popup before running it.
 */
#include "screens/profile/facebookLoginPopup.h"

namespace zimo {

bool facebookLoginPopup::init() {
    openPanel({.size = winSize().scaled(0.7f, 0.4f), .dropsIn = true});
    addCloseButton();
    addLabel(panel, tr("logInMsg"),
             {.size = 26,
              .color = palette::ink,
              .at = at(panel, 0.5f, 0.75f),
              .box = panel->getContentSize().scaled(0.85f, 0.3f)});
    const Size button{400, 90};
    // The lambda reads the member when tapped, so both callbacks can be assigned after init().
    addButton(panel, "fb.png", {.size = button, .at = at(panel, 0.5f, 0.45f)},
              {.text = tr("logInWithFacebook")}, [this] { choose(onFacebookChosen); });
    addButton(panel, "guest.png", {.size = button, .at = at(panel, 0.5f, 0.2f)},
              {.text = tr("logInAasGuest")}, [this] { choose(onGuestChosen); });
    return true;
}

void facebookLoginPopup::choose(const std::function<void()>& choice) {
    close();
    // Calling an empty std::function throws, so an unset choice just closes the popup.
    if (choice)
        choice();
}

} // namespace zimo

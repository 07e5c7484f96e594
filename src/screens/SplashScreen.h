#pragma once

#include "backend/FirebaseCallback.h"
#include "ui/CustomLayerColor.h"

namespace engine {
class Sprite;
}

namespace zimo {

/// The first screen: shows the logo, signs the player in, and leads to the home menu.
class SplashScreen : public CustomLayerColor {
public:
    static constexpr int screenTag = 1;

    static Scene* scene();
    bool init();

private:
    void initComponents();
    void initFirebaseCallback();

    void onFetchUserAction();
    void showLoading();
    void fetchUser();
    void logInOnUserAction();
    void onSignInEnded();

    void showLogInLayout();
    void onFacebookLoginButtonClicked();
    void logInWithFacebook();
    void onGuestButtonClicked();
    void waitForSignIn();

    bool guestSignInRequested = false;
    bool logInLayoutShown = false;
    CallbackSlot firebaseCallback;
    Sprite* loadingSprite = nullptr;
    Sprite* background = nullptr;
};

} // namespace zimo

/*
 * Shows the logo, settles who the player is and then opens the menu or offers a login. After the
 * logo's delay, `onFetchUserAction` goes straight to the menu when offline; otherwise `fetchUser`
 * loads the saved user or starts a sign-in. The sign-in paths meet in `onSignInEnded`, which
 * chooses between menu and login buttons from the login state and `guestSignInRequested`. The
 * buttons start further attempts that report back through the same `firebaseCallback`.
 */
#include "screens/SplashScreen.h"

#include "app/AdsHandler.h"
#include "app/FacebookHandler.h"
#include "backend/FireBaseAuth.h"
#include "backend/FireBaseDB.h"
#include "backend/ServerTimeSyncer.h"
#include "engine/widgets/Layout.h"
#include "screens/HomeScreen.h"
#include "ui/Makers.h"
#include "ui/Utility.h"

namespace zimo {
namespace {

using enum UserLogInState;

constexpr float logoSeconds = 1.5f;
// Counted from the same start as the logo's delay, which leaves 1.5 - 0.2 = 1.3 seconds for
// decoding before the menu can open.
constexpr float warmMenuAfterSeconds = 0.2f;

FireBaseAuth& auth() {
    return *FireBaseAuth::getInstance();
}

/// Without a connection the reads and listeners wait, and start when there is one.
void loadSavedUser() {
    auth().initAppInitials();
    ServerTimeSyncer::getInstance()->startServerTimeSync(FireBaseDB::getInstance()->getRoot().GetDatabase());
}

} // namespace

Scene* SplashScreen::scene() {
    return sceneWith(make<SplashScreen>());
}

bool SplashScreen::init() {
    setTag(screenTag);
    initComponents();
    // The logo's action fires only after its delay, so the callback is set before any sign-in can
    // use it.
    initFirebaseCallback();
    return true;
}

void SplashScreen::initComponents() {
    background = addSprite(this, "home_bg.jpg", {.at = visibleRect().centre()});
    auto* logo = addSprite(background, "Zimo_logo.png", {.at = at(background, 0.5f, 0.73f)});
    scaleToWidth(logo, visibleRect().size.width - 20);
    logo->runAction(act::sequence({act::delay(logoSeconds), act::call([this] { onFetchUserAction(); })}));
    // Once the first frame is up, which the decoding would slow.
    scheduleOnce("warmMenu", warmMenuAfterSeconds, [] { HomeScreen::warmUp(); });
}

void SplashScreen::initFirebaseCallback() {
    firebaseCallback.set(
        [this] {
            // Runs before `onSignInEnded`, which may replace this screen by the menu. A failed
            // sign-in skips it.
            auth().initAppInitials();
            onSignInEnded();
        },
        [this] { onSignInEnded(); });
}

void SplashScreen::onFetchUserAction() {
    if (Utility::getIsInternetConnectionOn()) {
        showLoading();
        fetchUser();
        return;
    }
    // The connection may come back later in this run, and the wallet must then follow the server.
    if (auth().hasSavedUser())
        loadSavedUser();
    HomeScreen::open();
}

void SplashScreen::showLoading() {
    if (loadingSprite)
        return;
    loadingSprite = addSprite(this, "loadingImage.png", {.at = at(this, 0.5f, 0.42f)});
    loadingSprite->runAction(act::forever(act::rotateBy(1.5f, 360)));
}

void SplashScreen::fetchUser() {
    auth().checkForFbLogout();
    if (auth().hasSavedUser()) {
        loadSavedUser();
        onSignInEnded();
    } else {
        logInOnUserAction();
    }
    FireBaseDB::getInstance()->updateStats();
}

void SplashScreen::logInOnUserAction() {
    // `onSignInEnded` is handed over here as well as through `firebaseCallback`, so the end of the
    // waiting leads on too.
    startWaiting([this] { onSignInEnded(); });
    auth().signIn(&firebaseCallback);
}

/// Success and failure lead to the same places; only the state they leave differs.
void SplashScreen::onSignInEnded() {
    // A saved user arrives here with no wait started, so both clean-up calls also run when there
    // is nothing to end.
    stopWaiting();
    removeProgressLoader();
    // The exchange uses up the guest's request: that attempt opens the menu even if it failed,
    // while a later failed Facebook login does not. A saved guest who has not tapped the button
    // gets the login buttons.
    if (auth().getUserLogInState() == FB_USER_SAVED || std::exchange(guestSignInRequested, false))
        HomeScreen::open();
    else
        showLogInLayout();
}

void SplashScreen::showLogInLayout() {
    // Further failed attempts come back here, and the buttons from the first time stay in use.
    if (std::exchange(logInLayoutShown, true))
        return;
    if (loadingSprite)
        std::exchange(loadingSprite, nullptr)->removeFromParent();

    // The layout covers the background's height from 0.2 to 0.5. The Facebook button's centre is
    // then at 0.2 + 0.75 * 0.3 = 0.425 and the guest button's at 0.305.
    auto* layout = make<Layout>(Size{visibleRect().size.width, 0.3f * background->getContentSize().height});
    place(background, layout, {.at = at(background, 0.5f, 0.2f), .anchor = anchor::bottom});

    const Size facebookSize = winSize().scaled(0.5f, 0.1f);
    auto* facebook = addButton(
        layout, "fb.png", {.size = facebookSize, .at = at(layout, 0.5f, 0.75f)},
        {.text = tr("logInWithFacebook"), .size = 25, .at = {0.56f, 0.56f}, .outline = 1.5f, .shiftY = -5},
        [this] { onFacebookLoginButtonClicked(); });
    facebook->getTitleLabel()->setDimensions(facebookSize.scaled(0.74f, 0.7f));
    addSprite(facebook, "fb_icon.png",
              {.size = facebookSize.scaled(0.14f, 0.6f), .at = facebookSize.at(0.1f, 0.55f), .z = 1});

    addButton(layout, "guest.png", {.size = {0.3f * winSize().width, 90}, .at = at(layout, 0.5f, 0.35f)},
              {.text = trUpper("logInAasGuest"), .size = 24, .outline = 1.5f},
              [this] { onGuestButtonClicked(); });
}

void SplashScreen::onFacebookLoginButtonClicked() {
    switch (auth().getUserLogInState()) {
    case NO_USER:
    case GUEST_SAVED:
    case GUEST_NOT_SAVED:
    case FB_NOT_LINKED: logInWithFacebook(); break;
    // Here the Facebook login is skipped and only the sync is run. States not listed ignore the
    // tap.
    case FB_USER_NOT_SAVED:
        waitForSignIn();
        auth().syncUser();
        break;
    default: break;
    }
}

void SplashScreen::logInWithFacebook() {
    auto* callback = make<FbLogInCallback>();
    // Both handlers capture the screen, and the login may end after it has gone, so they are bound
    // to its lifetime.
    callback->onSuccess = whileAlive(getLifetime(), [this] {
        // Registered before linking starts, so that the result finds its listener.
        auth().addFirebaseCallback(&firebaseCallback);
        auth().linkFbWithAuth();
    });
    callback->onFail = whileAlive(getLifetime(), [this] { onSignInEnded(); });
    FacebookHandler::getInstance()->loginToFaceBook(callback);
}

void SplashScreen::onGuestButtonClicked() {
    AdsHandler::showInterstial();
    const UserLogInState state = auth().getUserLogInState();
    // A guest already saved, with a current user, needs no new sign-in and goes straight to the
    // menu.
    if (state != NO_USER && state != GUEST_NOT_SAVED && auth().getCurrentUser()) {
        HomeScreen::open();
        return;
    }
    // Set before the sign-in starts, because `onSignInEnded` reads it however the attempt ends.
    guestSignInRequested = true;
    waitForSignIn();
    auth().anonymousSignIn();
}

// Call this before starting the request, so that the loader and the callback are in place when the
// answer comes. The loader's own handler also leads to `onSignInEnded`.
void SplashScreen::waitForSignIn() {
    showProgressLoader(tr("connecting"), false, whileAlive(getLifetime(), [this] { onSignInEnded(); }));
    auth().addFirebaseCallback(&firebaseCallback);
}

} // namespace zimo

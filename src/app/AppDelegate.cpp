/*
 * Launches in two stages: the engine is prepared first, and only with a view do the first scene
 * and Firebase follow. Going to the background stops the animation before the pause is passed on;
 * coming back restarts it, then resumes Firebase, then passes the resume on.
 */
#include "app/AppDelegate.h"

#include "app/Constants.h"
#include "app/NDKManager.h"
#include "backend/Fire_Base.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "engine/system/Host.h"
#include "screens/SplashScreen.h"
#include "ui/Utility.h"

namespace zimo {

ContextAttributes AppDelegate::getContextAttributes() const {
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8, .multisamples = 0};
}

bool AppDelegate::prepareEngine() const {
    // A view that is already set is kept, so a second call opens no other.
    if (!director().getView())
        director().setView(getHost().createView("ZimoB", getContextAttributes()));
    if (!director().getView())
        return false;
    director().setFrameInterval(1.0 / 60);
    director().setDesignSize(designSize);

    // Called for its effect alone: the instance receives the host's replies.
    NDKManager::getInstance();
    files::setSearchPaths({"fonts", "sound", "Avatars", "Extras", "Dice", "Main", "GameOver", "Setting",
                           "Home", "PlayersAssets", "flags", "Emojis", "dailybonuscoins",
                           files::getWritablePath()});
    return true;
}

bool AppDelegate::onLaunch() {
    if (!prepareEngine())
        return false;
    director().replaceScene(SplashScreen::scene());
    Fire_Base::getInstance()->initializeFireBase();
    return true;
}

void AppDelegate::onEnterBackground() {
    director().stopAnimation();
    Utility::onPauseCalled();
}

void AppDelegate::onEnterForeground() {
    director().startAnimation();
    Fire_Base::getInstance()->onResume();
    Utility::onResumeCalled();
}

} // namespace zimo

#include "support/WayBack.h"

#include "engine/core/Clock.h"
#include "screens/HomeScreen.h"
#include "support/TapPlayer.h"
#include "ui/CustomButton.h"
#include "ui/FramedPopUp.h"
#include "ui/LanguageManager.h"

namespace test {
namespace {

using namespace zimo;

constexpr std::int64_t patienceMs = 60'000;
/// Long enough for a button to answer and for a popup to come or go.
constexpr double lookSeconds = 0.6;

/// The screen, popup or loader that gets the input.
CustomLayerColor* topLayer() {
    return find<CustomLayerColor>(director().getRunningScene());
}

/// Null where the back key is the way.
const Node* buttonThatLeadsBack(Node* layer) {
    // On the menu, "yes" would end the program.
    if (const Node* yes = findText(trUpper("yes"), layer); yes && runningGame())
        return yes;
    for (const char* key : {"ok", "home", "logInAasGuest"})
        if (const Node* button = findText(trUpper(key), layer))
            return button;
    return dynamic_cast<FramedPopUp*>(layer) ? findByTag<CustomButton>(FramedPopUp::closeButtonTag, layer)
                                             : nullptr;
}

} // namespace

bool returnToMenu(Harness& device) {
    for (const std::int64_t deadline = currentTimeMs() + patienceMs; currentTimeMs() < deadline;) {
        device.step(lookSeconds);
        Node* layer = topLayer();
        if (!layer)
            continue;
        if (dynamic_cast<HomeScreen*>(layer))
            return true;
        if (const Node* button = buttonThatLeadsBack(layer))
            device.tap(button->getWorldBoundingBox().centre());
        else
            device.pressBack();
    }
    return false;
}

} // namespace test

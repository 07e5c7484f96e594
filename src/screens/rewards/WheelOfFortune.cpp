/*
 * Runs the wheel: it draws a prize, turns the wheel to it and only then claims the coins. A tap
 * starts either a video or the spin itself, and the video's callback joins the same path at
 * wheelInitAnimation(). The spin button's visibility serves as the lock, since a hidden button
 * refuses both taps and callbacks. When the claim is paid, displayResult() shows the win and
 * chkAndEnableSpin() sets the button up for the next spin.
 */
#include "screens/rewards/WheelOfFortune.h"

#include "app/AdsHandler.h"
#include "app/AppHelper.h"
#include "backend/FireBaseDB.h"
#include "engine/core/RandomEngine.h"
#include "screens/rewards/RewardDays.h"

#include <limits>
#include <numeric>

#include <fmt/core.h>

namespace zimo {
namespace {

// With 0 or 1 spins used the next is free, with 2 to 4 it costs a video, and at 5 the button goes.
constexpr int spinsPerDay = 5, freeSpinsPerDay = 2;
// The full turns must stay a multiple of 360, or the wheel would turn to a wrong segment.
constexpr float segmentDegrees = 20, fullTurnsDegrees = 8 * 360, spinSeconds = 4;

} // namespace

void WheelOfFortune::warmUp() {
    Texture::warm(wheelPicture);
}

bool WheelOfFortune::init() {
    initWithColor(colors::black.withAlpha(220));
    createComponents();
    initFirebaseCallback();
    initRewardVideoCallBack();
    // Needs the spinButton made by createComponents().
    chkAndEnableSpin();
    return true;
}

void WheelOfFortune::createComponents() {
    const Rect view = visibleRect();
    // Leaves 50 units of the view free and never enlarges: a view of 650 and a layer 750 wide give
    // 600 / 750 = 0.8.
    const float wheelScale = std::min(1.0f, (view.size.width - 50) / getContentSize().width);
    wheel = addSprite(this, wheelPicture, {.at = view.centre(), .scale = wheelScale});
    addSprite(this, "centre_pointer.png", {.at = view.centre() + Vec2{0, 10}, .scale = 0.8f});
    addLabel(this, "Wheel of Luck",
             {.size = 35, .at = view.at(0.5f, 1) - Vec2{0, 100}, .anchor = anchor::top});
    spinButton = addButton(
        this, "green_btn.png", {.size = {300, 100}, .at = wheel->getBoundingBox().at(0.5f, 0) - Vec2{0, 100}},
        {.text = " Free Spin", .size = 25, .outline = 1.5f}, [this] { onSpinButtonClicked(); });
    addButton(this, "back.png",
              {.at = view.at(0, 1) + Vec2{10, -5},
               .anchor = anchor::topLeft,
               .scale = 0.6f,
               .z = 1,
               .pressFactor = 1.2f},
              [this] { callBackButton(); });
}

void WheelOfFortune::initFirebaseCallback() {
    claim.listen([this] { displayResult(); });
}

void WheelOfFortune::initRewardVideoCallBack() {
    AppHelper::getInstance()->spinRewardVideoCallback =
        whileAlive(getLifetime(), [this](int) { wheelInitAnimation(); });
}

void WheelOfFortune::onExit() {
    CustomLayerColor::onExit();
    // The singleton would otherwise keep this wheel's callback after it has gone.
    AppHelper::getInstance()->spinRewardVideoCallback = nullptr;
}

void WheelOfFortune::callBackButton() {
    if (!claim.isWaiting())
        destroyInstance();
}

void WheelOfFortune::onKeyReleased(KeyCode key, Event& event) {
    // Stopped for every key, not just Back, so that what lies beneath the wheel does not react to
    // it.
    event.stopPropagation();
    if (key == KeyCode::Back)
        callBackButton();
}

void WheelOfFortune::chkAndEnableSpin() {
    const int spins = spinsToday();
    spinButton->setVisible(spins < spinsPerDay);
    if (spins >= spinsPerDay) {
        // This method runs again after each paid claim, so the name check keeps a second label
        // from being stacked on the first.
        if (!getChildByName("lbl"))
            addLabel(this, "Come Back Later", {.size = 25, .at = spinButton->getPosition()})->setName("lbl");
        return;
    }
    // Clears the marks of the previous run, which would otherwise pile up under the new count. The
    // names must match those set in showVideoPrice().
    for (const char* mark : {"vdo", "circle", "Ads"})
        spinButton->removeChildByName(mark);
    // After the second spin this shows 5 - 2 = 3 spins left.
    if (spins >= freeSpinsPerDay)
        showVideoPrice(spinsPerDay - spins);
}

void WheelOfFortune::showVideoPrice(int spinsLeft) {
    const Vec2 leftEnd = at(spinButton, 0, 0.5f);
    Sprite* video =
        addSprite(spinButton, "video_ad.png", {.at = leftEnd + Vec2{15, 5}, .anchor = anchor::left});
    video->setName("vdo");
    scaleToWidth(video, 0.3f * spinButton->getContentSize().width);
    spinButton->setTitlePosition(at(spinButton, 0.55f, 0.5f));

    Sprite* circle =
        addSprite(spinButton, "spincircle.png", {.at = at(spinButton, 1, 1) - Vec2{20, 25}, .scale = 0.8f});
    circle->setName("circle");
    addLabel(circle, std::to_string(spinsLeft),
             {.size = 0.6f * circle->getBoundingBox().size.height, .at = centreOf(circle)});

    addSprite(spinButton, "circle_ad.png",
              {.at = leftEnd + Vec2{4, 40}, .anchor = anchor::left, .scale = 0.8f})
        ->setName("Ads");
}

void WheelOfFortune::onSpinButtonClicked() {
    // The second tap of a double click arrives when the wheel is turning.
    if (!spinButton->isVisible())
        return;
    // A video is offered only if its spin could be claimed. Otherwise even a spin that costs a
    // video goes to wheelInitAnimation(), which makes the same check and shows the failure toast
    // instead of turning.
    if (spinsToday() >= freeSpinsPerDay && RewardClaim::canSend())
        AdsHandler::showRewardVideo();
    else
        wheelInitAnimation();
}

void WheelOfFortune::wheelInitAnimation() {
    // Checked here too, as the video's callback arrives without passing through
    // onSpinButtonClicked().
    if (!spinButton->isVisible())
        return;
    // A prize that cannot be claimed is not shown in the first place.
    if (!RewardClaim::canSend())
        return RewardClaim::showFailure();
    removeChildByName("winlbl");
    spinButton->setVisible(false);
    // Must precede the angle below, which is computed from the index drawn here.
    setDailyBonusResult();

    // Index 0 stops at 20 degrees and index 4 at 100.
    const float stopDegrees = segmentDegrees * static_cast<float>(selectedIndexNumber + 1);
    const auto stop = [this, stopDegrees] {
        // Drops the full turns: index 4 ends at 2880 + 100 = 2980, which looks the same as 100.
        wheel->setRotation(stopDegrees);
        claimCoins();
    };
    // rotateBy is relative, so the angle left by the previous spin would shift the result.
    wheel->setRotation(0);
    wheel->runAction(act::sequence(
        {act::rotateBy(spinSeconds, fullTurnsDegrees + stopDegrees, ease::quadraticOut()), act::call(stop)}));
}

int WheelOfFortune::sumOfProbabilities(std::span<const int> weights) {
    // The total must fit an int and be above zero, since the draw is taken modulo it.
    return std::reduce(weights.begin(), weights.end());
}

// Walks the running total until it passes the value. Weights {10, 20, 70} map 0 to 9 to index 0,
// 10 to 29 to index 1 and 30 to 99 to index 2, and a weight of 0 is never chosen. The value must
// be below the total, or the result is one past the last index.
int WheelOfFortune::fallingIndexOfNumber(std::span<const int> weights, int value) {
    int index = 0, sum = 0;
    for (const int weight : weights) {
        sum += weight;
        if (sum > value)
            break;
        ++index;
    }
    return index;
}

void WheelOfFortune::setDailyBonusResult() {
    const int draw = randomInt(0, std::numeric_limits<int>::max()) % sumOfProbabilities(segmentWeights);
    setSelectedIndexNumber(fallingIndexOfNumber(segmentWeights, draw));
}

void WheelOfFortune::claimCoins() {
    // Runs only if the claim is really sent. The count includes this spin: with 2 already claimed,
    // 3 is passed.
    claim.send([this] {
        FireBaseDB::getInstance()->claimSpinWheelReward(segmentCoins[selectedIndexNumber], spinsToday() + 1);
    });
}

void WheelOfFortune::displayResult() {
    // The answer may be a late one to a wheel that has been closed since.
    if (selectedIndexNumber >= 0) {
        // The radius as drawn: a picture 900 high at scale 0.8 gives 360, so the text sits 400
        // above the wheel's centre.
        const float radius = wheel->getContentSize().height * wheel->getScale() / 2;
        Label* result =
            addLabel(this, fmt::format("You Win {}", segmentCoins[selectedIndexNumber]),
                     {.color = colors::yellow, .at = wheel->getPosition() + Vec2{-10, radius + 40}});
        result->setName("winlbl");
        scaleToHeight(
            addSprite(result, "coin.png", {.at = at(result, 1, 0.5f) + Vec2{5, 0}, .anchor = anchor::left}),
            50);
    }
    chkAndEnableSpin();
}

} // namespace zimo

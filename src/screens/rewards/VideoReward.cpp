/*
 * Builds two invitations to a video from one layout. Each subclass's init() describes its sizes,
 * texts and colours in a Look and passes it to createComponents(), which opens the panel and keeps
 * the message and the button in members. GiftBoxReward then decorates those two further. The
 * button leads to onAdsclicked(), which asks for the video and closes the popup.
 */
#include "screens/rewards/VideoReward.h"

#include "app/AdsHandler.h"

namespace zimo {
namespace {

constexpr Color gold{254, 255, 23};

} // namespace

void VideoReward::createComponents(const Look& look) {
    setTag(nodeTag);
    openPanel({.size = winSize().scaled(0.7f, look.panelHeight), .dropsIn = true});

    // Measured by the frame, which is wider than the panel: the header sits a little right of its middle.
    const Size frameSize = frame->getContentSize();
    // For example, a frame 728 wide around a panel 700 wide puts the header at x = 364, not at the
    // panel's middle of 350.
    Node* header = addNineSlice(panel, "ribbon.png",
                                {.size = look.headerSize,
                                 .at = frameSize.at(0.5f, 1),
                                 .anchor = anchor::top,
                                 .scale = look.headerScale});
    addLabel(header, look.title, {.size = 50, .color = look.titleColor, .at = at(header, 0.5f, 0.6f)});

    LabelOptions messageStyle = look.messageStyle;
    // Turns the look's offset into a position in the panel: with a frame 728 wide and a panel 400
    // high, {0, -50} becomes {354, 350}. This is done on a copy, as the look is const.
    messageStyle.at = Vec2{0.5f * frameSize.width - 10, panel->getContentSize().height} + messageStyle.at;
    message = addLabel(panel, look.message, messageStyle);
    message->setName("winlbl");

    actionButton = addButton(panel, "collect_btn.png",
                             {.size = look.buttonSize, .at = at(panel, 0.5f, 0.3f), .anchor = anchor::top},
                             [this] { onAdsclicked(); });
    addLabel(actionButton, look.buttonText,
             {.size = look.buttonTextSize,
              .color = look.titleColor,
              .at = at(actionButton, look.buttonTextAt.x, look.buttonTextAt.y),
              .outline = 2,
              .outlineColor = colors::white})
        ->setName("collectRewardLable");

    addCloseButton({.file = "dialogclose.png", .scale = 0.5f, .offset = look.closeOffset});
}

void VideoReward::onAdsclicked() {
    // A tap that lands while the popup is closing would otherwise ask for a second video.
    if (isClosing())
        return;
    AdsHandler::showRewardVideo();
    close();
}

bool CoinsReward::init() {
    // Designated initialisers must keep the order of Look's fields, or this does not compile.
    createComponents({.panelHeight = 0.2f,
                      .headerSize = {500, 100},
                      .headerScale = 0.6f,
                      .title = "Watch Ad",
                      .titleColor = colors::white,
                      .message = "Watch a Video to get upto 5000 coins",
                      .messageStyle = {.size = 25, .color = colors::black, .at = {0, -80}},
                      .buttonSize = {200, 100},
                      .buttonText = "Watch",
                      .buttonTextSize = 35,
                      .buttonTextAt = {0.5f, 0.6f},
                      .closeOffset = {-5, 10}});
    return true;
}

bool GiftBoxReward::init() {
    // This has to come first: message and actionButton, used below, are null until it returns.
    createComponents(
        {.panelHeight = 0.4f,
         .headerSize = {600, 130},
         .headerScale = 0.7f,
         .title = "Free Coins",
         .titleColor = gold,
         .message = "Get upto 2000 coins",
         .messageStyle =
             {.size = 30, .color = gold, .at = {0, -50}, .outline = 2, .outlineColor = colors::white},
         .buttonSize = {400, 120},
         .buttonText = "Collect",
         .buttonTextSize = 40,
         .buttonTextAt = {0.6f, 0.5f},
         .closeOffset = {-5, -5}});
    message->enableGlow(colors::black.withAlpha(110));

    Node* strip = addNineSlice(panel, "rewardpanel.png",
                               {.size = {0.9f * panel->getContentSize().width, 120}, .at = centreOf(panel)});
    addLabel(strip, "1000", {.color = gold, .at = at(strip, 0.4f, 0.5f)})->setName("rewardLable");
    addSprite(strip, "day3_coin.png", {.at = at(strip, 0.6f, 0.6f)});

    // In the button's own coordinates: for a content size of 400 by 120 this is {0, 60}, so the
    // circle's top edge lies at 130, ten above the button.
    const Vec2 leftEnd = at(actionButton, 0, 0.5f);
    // These marks are added here and not in createComponents() because the CoinsReward button goes
    // without them.
    addSprite(actionButton, "video_ad.png",
              {.at = leftEnd + Vec2{2, 10}, .anchor = anchor::left, .scale = 1.4f});
    addSprite(actionButton, "circle_ad.png",
              {.at = leftEnd + Vec2{0, 70}, .anchor = anchor::topLeft, .scale = 0.8f});
    return true;
}

} // namespace zimo

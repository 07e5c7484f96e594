/*
 * Fills a titled panel with a message and its buttons. The message label is made and measured
 * before it has a parent, because the panel is sized around it, and joins the panel once that
 * exists.
 */
#include "ui/GenericPopUp.h"

#include "ui/Utility.h"

namespace zimo {
namespace {

constexpr int usualMessageSize = 34;
constexpr float buttonHeight = 90;
constexpr float buttonScale = 0.9f;
/// From the panel's lower edge up.
constexpr float buttonY = 80, messageBottom = 165;
constexpr float aboveMessage = 75;

} // namespace

void GenericPopUp::showGenericPopUp(const std::string& title, const std::string& message,
                                    const std::string& firstButton, const std::string& secondButton,
                                    int messageFontSize) {
    // The message comes first: the panel's height follows from it.
    const float width = 0.8f * winSize().width;
    messageLabel =
        Utility::createLabel(message, gameFont, messageFontSize == -1 ? usualMessageSize : messageFontSize,
                             {}, HAlign::Centre, VAlign::Centre);
    messageLabel->setTextColor(palette::ink);
    // With a width of 800 the text may take 670. Wider text wraps there, and the height of 0
    // leaves the label to grow with its lines.
    if (const float maxWidth = 0.9f * width - 50; messageLabel->getContentSize().width >= maxWidth)
        messageLabel->setDimensions({maxWidth, 0});

    // A message 120 high gives a panel of 165 + 120 + 75 = 360.
    openTitledPanel(title, {width, messageBottom + messageLabel->getContentSize().height + aboveMessage},
                    true);
    addCloseButton();
    place(panel, messageLabel, {.at = {width / 2, messageBottom}, .anchor = anchor::bottom});

    // The choice keeps a pointer to the callback member and reads it at the tap, so the callback
    // may be assigned after the popup opens. The pointer must refer to a member of this popup,
    // which `self` keeps alive during the call.
    const auto addChoice = [&](const char* file, float across, const std::string& text, Color color,
                               const std::function<void()>* onClicked) {
        addButton(
            panel, file,
            {.size = {0.43f * width, buttonHeight}, .at = {across * width, buttonY}, .scale = buttonScale},
            {.text = text, .size = 45, .color = color}, [this, onClicked] {
                // The callback may remove the popup, or replace itself.
                const RefPtr<Node> self = this;
                // The copy keeps the running function alive if the member is reassigned, and an
                // unset callback is skipped.
                if (const auto callback = *onClicked)
                    callback();
            });
    };
    addChoice("softgreen.png", secondButton.empty() ? 0.5f : 0.28f, firstButton, palette::onGreen,
              &onFirstButtonClicked);
    if (!secondButton.empty())
        addChoice("softyellow.png", 0.72f, secondButton, palette::onYellow, &onSecondButtonClicked);
}

void GenericPopUp::leftAlignDiscription() {
    // There is no label until showGenericPopUp has run.
    if (messageLabel)
        messageLabel->setHorizontalAlignment(HAlign::Left);
}

} // namespace zimo

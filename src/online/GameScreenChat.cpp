/*
 * Carries chat between the pickers, the match and the bubbles at the seats. A picked value is
 * written to the match and shown at the user's own seat at once; a received one is traced from its
 * node to a seat and shown there. At most one picker and one bubble are open at a time, since
 * opening either removes the one before it.
 */
#include "engine/core/Log.h"
#include "game/GameStatics.h"
#include "game/scene/GameScreen.h"
#include "game/seat/PlayerInfo.h"
#include "online/RealTimeMultiplayer.h"
#include "online/chat/ChatBubble.h"
#include "online/chat/ChatMessage.h"
#include "online/chat/ChatPickers.h"
#include "ui/StringUtil.h"

namespace zimo {

void GameScreen::EmojisCallout(const std::string& seatKey) {
    if (const PlayerInfo* panel = getPlayerWithId(seatKey))
        openChatPicker(make<EmojiPicker>(panel->getPosition()),
                       std::bind_front(&GameScreen::selectedEmojis, this));
}

void GameScreen::ChatCallout(const std::string& seatKey) {
    if (const PlayerInfo* panel = getPlayerWithId(seatKey))
        openChatPicker(make<TextPicker>(panel->getPosition()), std::bind_front(&GameScreen::msgChat, this));
}

void GameScreen::openChatPicker(ChatPicker* picker, std::function<void(const std::string&)> onSend) {
    // Without a match key there is no match to write to, so no picker opens.
    if (matchClient->getMatchKey().empty())
        return;
    removeChildByName(ChatPicker::nodeName);
    addChild(picker, overlayZ)->onSend = std::move(onSend);
}

void GameScreen::selectedEmojis(const std::string& value) {
    // Shown without waiting for the match, which is why onChatReceived leaves out messages from
    // the user's own seat.
    sendChatMessage(value);
    selectedEmojiCallout(value, matchClient->getPlayerKey());
}

void GameScreen::msgChat(const std::string& text) {
    // An empty text leaves the last typed one in place, so that one is sent again.
    if (!text.empty())
        online.typedText = text;
    const std::string value = typedChatValue(online.typedText);
    sendChatMessage(value);
    selectedChatCallout(value, matchClient->getPlayerKey());
}

void GameScreen::sendChatMessage(const std::string& value) {
    log("message to be send..");
    matchClient->writeChat(value);
}

void GameScreen::onChatReceived(const std::string& value, const std::string& nodeKey) {
    // The number picks the path: a value that reads as non-zero goes to the emoji callout, one
    // that reads as 0 is handled as chat text.
    const int number = StringUtil::toInt(value);
    log("mwssageimageId--%d", number);
    const std::string seatKey = GameStatics::getPlyrIdForChatNode(nodeKey);
    if (seatKey == matchClient->getPlayerKey()) {
        // The user's own message was shown when it was sent.
        log("mwssageelse--%s", value.c_str());
    } else if (number != 0) {
        log("mwssage--%s", value.c_str());
        log("Chat is reveived......%s", nodeKey.c_str());
        selectedEmojiCallout(value, seatKey);
    } else {
        selectedChatCallout(value, seatKey);
        log("mwssage123--%s", "0");
    }
}

void GameScreen::selectedEmojiCallout(const std::string& value, const std::string& seatKey) {
    // A message here may hold a picture or only a text, and the picture wins if both are there. An
    // empty one opens no bubble, so the bubble on screen stays.
    const ChatMessage message = readChatValue(value);
    ChatBubble* bubble = message.isEmpty() ? nullptr : openChatBubble(seatKey);
    if (bubble && message.picture.empty())
        bubble->removeMsgBox(message.text);
    else if (bubble)
        bubble->removeSmiley(message.picture);
}

void GameScreen::selectedChatCallout(const std::string& value, const std::string& seatKey) {
    // Only the text counts on this path; a value that yields none shows nothing.
    const std::string text = readChatValue(value).text;
    if (ChatBubble* bubble = text.empty() ? nullptr : openChatBubble(seatKey))
        bubble->removeChatBox(text);
}

ChatBubble* GameScreen::openChatBubble(const std::string& seatKey) {
    const PlayerInfo* panel = getPlayerWithId(seatKey);
    if (!panel)
        return nullptr;
    // Reached only once the seat is known, so a message for an unknown seat does not close the
    // open bubble. The new one lies one layer above the pickers.
    removeChildByName(ChatBubble::nodeName);
    return addChild(make<ChatBubble>(panel->getPosition(), panel->getPlayerPos()), overlayZ + 1);
}

} // namespace zimo

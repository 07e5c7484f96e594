#include "engine/core/Log.h"
#include "game/GameStatics.h"
#include "game/scene/GameScreen.h"
#include "game/seat/PlayerInfo.h"
#include "online/RealTimeMultiplayer.h"
#include "online/chat/ChatBubble.h"
#include "online/chat/ChatPickers.h"
#include "ui/StringUtil.h"

namespace zimo {

void GameScreen::EmojisCallout(const std::string& seatKey) {
    if (const PlayerInfo* panel = getPlayerWithId(seatKey))
        openChatPicker(make<EmojiPicker>(panel->getPosition()));
}

void GameScreen::ChatCallout(const std::string& seatKey) {
    if (const PlayerInfo* panel = getPlayerWithId(seatKey))
        openChatPicker(make<TextPicker>(panel->getPosition()));
}

void GameScreen::openChatPicker(ChatPicker* picker) {
    if (matchClient->getMatchKey().empty())
        return;
    removeChildByName(ChatPicker::nodeName);
    addChild(picker, overlayZ)->onSend = [this](const std::string& value) { sendChatMessage(value); };
}

void GameScreen::sendChatMessage(const std::string& value) {
    if (readChatValue(value).isEmpty())
        return;
    log("message to be send..");
    matchClient->writeChat(value);
    showChatBubble(value, matchClient->getPlayerKey());
}

void GameScreen::onChatReceived(const std::string& value, const std::string& nodeKey) {
    log("mwssageimageId--%d", StringUtil::toInt(value));
    // The user's own message was shown when it was sent.
    if (const auto seatKey = GameStatics::getPlyrIdForChatNode(nodeKey);
        seatKey != matchClient->getPlayerKey())
        showChatBubble(value, seatKey);
}

void GameScreen::showChatBubble(const std::string& value, const std::string& seatKey) {
    const ChatMessage message = readChatValue(value);
    const PlayerInfo* panel = getPlayerWithId(seatKey);
    if (!panel || message.isEmpty())
        return;
    removeChildByName(ChatBubble::nodeName);
    addChild(make<ChatBubble>(message, panel->getPosition(), panel->getPlayerPos()), overlayZ + 1);
}

} // namespace zimo

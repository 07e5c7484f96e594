#pragma once

#include "ui/UtilityLayer.h"

#include <functional>
#include <string>

namespace zimo {

/// A box above the user's seat from which a message is sent. The game around it still takes touches.
/// Sending closes it, and so do the back key and a touch outside the box.
class ChatPicker : public UtilityLayer {
public:
    static constexpr auto nodeName = "emojis";

    /// Hears what was chosen, as the value for the chat node; or what was typed, as it stands.
    std::function<void(const std::string& value)> onSend;

protected:
    void open(std::string_view picture, Size size, Vec2 seatCentre);
    void send(const std::string& value);

    Node* box = nullptr;
};

/// The canned messages and the emoji.
class EmojiPicker : public ChatPicker {
public:
    bool init(Vec2 seatCentre);

private:
    void MsgLstView();
    void emojisLstView();
};

/// A line to type in, and a button that sends it.
class TextPicker : public ChatPicker {
public:
    bool init(Vec2 seatCentre);
};

} // namespace zimo

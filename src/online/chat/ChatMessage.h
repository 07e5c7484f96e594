#pragma once

#include <string>
#include <string_view>

namespace zimo {

inline constexpr int cannedMessageCount = 17;
inline constexpr int emojiCount = 20;
inline constexpr std::size_t maxChatCharacters = 30;

/// What the value of a chat node shows: a text, a picture, or nothing when both are empty.
struct ChatMessage {
    std::string text;
    std::string picture;

    bool isEmpty() const { return text.empty() && picture.empty(); }
    bool operator==(const ChatMessage&) const = default;
};

// The values that travel. Messages and emoji are counted from 1.
std::string cannedChatValue(int number);
std::string emojiChatValue(int number);
std::string typedChatValue(std::string_view text);

/// Takes whatever a peer may have written. Canned messages come in the device's language.
ChatMessage readChatValue(std::string_view value);

} // namespace zimo

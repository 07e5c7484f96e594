/*
 * Translates between chat messages and the strings that travel. Canned messages and emoji share
 * one range of numbers, kept apart by an offset, while typed text carries a prefix. The reader
 * accepts any string and returns an empty message for what it cannot place.
 */
#include "online/chat/ChatMessage.h"

#include "app/EngineNames.h"
#include "engine/core/Utf8.h"
#include "ui/LanguageManager.h"
#include "ui/StringUtil.h"

#include <algorithm>

#include <fmt/core.h>

namespace zimo {

namespace {

// Has to stay at or above cannedMessageCount, or the two ranges would overlap. Emoji 5 travels as
// "25".
constexpr int emojiOffset = 20;
constexpr std::string_view typedPrefix = "chat_";

/// One line of valid text, no longer than can be typed.
std::string showable(std::string_view typed) {
    std::string text(utf8::firstCharacters(utf8::sanitized(typed), maxChatCharacters));
    // The byte is taken as unsigned because those of a multi-byte character could be negative as
    // char, and would be replaced by spaces too.
    std::ranges::replace_if(
        text, [](unsigned char c) { return c < ' '; }, ' ');
    // Trimming comes last, so that line breaks at the ends, by now spaces, go as well.
    return StringUtil::trim_copy(text);
}

} // namespace

std::string cannedChatValue(int number) {
    return std::to_string(number);
}

std::string emojiChatValue(int number) {
    return std::to_string(number + emojiOffset);
}

std::string typedChatValue(std::string_view text) {
    return std::string(typedPrefix).append(text);
}

ChatMessage readChatValue(std::string_view value) {
    if (value.starts_with(typedPrefix))
        return {.text = showable(value.substr(typedPrefix.size()))};
    const int number = StringUtil::toInt(value);
    if (number >= 1 && number <= cannedMessageCount)
        return {.text = tr(fmt::format("messages_{}", number))};
    if (number > emojiOffset && number <= emojiOffset + emojiCount)
        return {.picture = fmt::format("emoji_{}.png", number - emojiOffset)};
    return {};
}

} // namespace zimo

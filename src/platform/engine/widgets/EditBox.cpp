/*
 * Edits one line of text through the focus that the event dispatcher hands out. A tap takes the
 * focus; typed text and pastes are filtered in `onTextTyped`, and like the deleting keys they end
 * in `replace`, which updates the label, moves the caret and then tells the delegate. The caret is
 * a byte offset into the label's string. Positions are worked out anew at each draw, so the
 * setters only store values.
 */
#include "engine/widgets/EditBox.h"

#include "engine/actions/Actions.h"
#include "engine/core/Utf8.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/system/Host.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float padding = 5, caretWidth = 2, blinkSeconds = 0.5f;
constexpr std::string_view blinkKey = "blink";

// Asking for one byte less drops the whole last character: in "aé", 3 bytes long, offset 3 leaves
// room for 2 bytes, which hold only "a", so the result is 1.
std::size_t boundaryBefore(std::string_view text, std::size_t offset) {
    return offset > 0 ? utf8::firstBytes(text, offset - 1).size() : 0;
}

std::size_t boundaryAfter(std::string_view text, std::size_t offset) {
    return offset + utf8::firstCharacters(text.substr(offset), 1).size();
}

/// Valid text for one line.
std::string withoutControlCharacters(std::string_view text) {
    std::string clean = utf8::sanitized(text);
    // Unsigned, because the bytes of longer UTF-8 characters could otherwise be negative and count
    // as below a space.
    std::erase_if(clean, [](unsigned char byte) { return byte < ' ' || byte == 0x7F; });
    return clean;
}

} // namespace

EditBox::EditBox(Size size, Font font, std::string_view background)
    : backgroundPicture(background.empty() ? SpriteFrame{} : loadPicture(background)),
      label(addChild(make<Label>("", font))), placeholder(addChild(make<Label>("", font))),
      caretMark(addChild(make<LayerColor>(colors::white, Size{caretWidth, font.size}))) {
    setContentSize(size);
    setTouchEnabled(true);
    label->setAnchorPoint(anchor::left);
    placeholder->setAnchorPoint(anchor::left);
    placeholder->setTextColor(colors::grey);
    caretMark->setVisible(false);
}

// The length limit and the digits filter do not apply here. The caret is set directly, since
// `moveCaret` would show it in a box without focus.
void EditBox::setText(std::string_view text) {
    label->setString(withoutControlCharacters(text));
    placeholder->setVisible(getText().empty());
    caret = getText().size();
}

void EditBox::setFontColor(Color color) {
    label->setTextColor(color);
    caretMark->setColor(color);
}

void EditBox::setTextAlignment(HAlign alignment) {
    textAlignment = alignment;
}

void EditBox::setPlaceHolder(std::string text) {
    placeholder->setString(std::move(text));
}

void EditBox::setPlaceholderFontColor(Color color) {
    placeholder->setTextColor(color);
}

void EditBox::setPlaceholderFontSize(float size) {
    placeholder->setFontSize(size);
}

bool EditBox::hasFocus() const {
    return director().getEventDispatcher().getFocus() == this;
}

void EditBox::setEnabled(bool value) {
    Widget::setEnabled(value);
    if (!value)
        dropFocusSilently();
}

void EditBox::onExit() {
    Widget::onExit();
    dropFocusSilently();
}

// Hiding the delegate while the focus goes keeps `onFocusLost` from reporting a return that the
// user did not cause; the caret is still put away.
void EditBox::dropFocusSilently() {
    if (!hasFocus())
        return;
    EditBoxDelegate* const kept = std::exchange(delegate, nullptr);
    director().getEventDispatcher().setFocus(nullptr);
    delegate = kept;
}

void EditBox::onTapped(const Touch& touch) {
    // The tap that starts the editing goes to the end, where most edits happen; later ones place the caret.
    const bool editing = hasFocus();
    endedByEnter = false;
    // The tap is converted through the label's position, which must match the current text and
    // caret.
    placeLabels();
    director().getEventDispatcher().setFocus(this);
    moveCaret(editing ? label->getByteOffsetAt(label->convertToNodeSpace(touch.location).x)
                      : getText().size());
}

void EditBox::onFocusLost() {
    caretMark->unschedule(blinkKey);
    caretMark->setVisible(false);
    if (delegate)
        delegate->editBoxReturn(this);
}

void EditBox::onTextTyped(std::string_view typed) {
    std::string accepted = withoutControlCharacters(typed);
    if (digitsOnly)
        std::erase_if(accepted, [](char byte) { return byte < '0' || byte > '9'; });
    // The text may already be longer than the limit, through `setText`. Taking the smaller value
    // first gives a room of 0 then, where an unsigned subtraction would wrap round.
    const std::size_t room = maxLength - std::min(maxLength, utf8::length(getText()));
    replace(caret, caret, utf8::firstCharacters(accepted, room));
}

void EditBox::onEditKey(EditKey key) {
    const std::string& text = getText();
    switch (key) {
    case EditKey::Left: return moveCaret(boundaryBefore(text, caret));
    case EditKey::Right: return moveCaret(boundaryAfter(text, caret));
    case EditKey::Home: return moveCaret(0);
    case EditKey::End: return moveCaret(text.size());
    case EditKey::Backspace: return replace(boundaryBefore(text, caret), caret, {});
    case EditKey::Delete: return replace(caret, boundaryAfter(text, caret), {});
    // Set before the focus goes, so that a delegate can already ask `wasEndedByEnter` in
    // `editBoxReturn`.
    case EditKey::Enter: endedByEnter = true; return director().getEventDispatcher().setFocus(nullptr);
    case EditKey::Paste: return onTextTyped(getHost().getClipboardText());
    }
}

void EditBox::replace(std::size_t from, std::size_t to, std::string_view replacement) {
    if (from == to && replacement.empty())
        return;
    // A copy of its own, which stays valid for the delegate even if that calls `setText`.
    const std::string text = std::string(getText()).replace(from, to - from, replacement);
    setText(text);
    // Needed after `setText`, which puts the caret at the end: "xy" typed at 2 in "abcd" gives
    // "abxycd" with the caret at 4.
    moveCaret(from + replacement.size());
    if (delegate)
        delegate->editBoxTextChanged(this, text);
}

void EditBox::moveCaret(std::size_t byteOffset) {
    caret = std::min(byteOffset, getText().size());
    caretMark->setVisible(true);
    const auto blink = [mark = caretMark] { mark->setVisible(!mark->isVisible()); };
    // The first toggle comes after the delay, so the caret stays visible right after a move.
    caretMark->schedule(blinkKey, act::forever(act::sequence({act::delay(blinkSeconds), act::call(blink)})));
}

void EditBox::placeLabels() {
    const Size size = getContentSize();
    const float room = size.width - 2 * padding;
    // The alignment's number, halved, is the share of the spare room left of the text. At 1, a
    // text of 90 in a room of 190 starts at 5 + 50 = 55.
    const auto alignedX = [&](const Label& text) {
        return padding + std::max(0.0f, room - text.getBoundingBox().size.width) *
                             static_cast<float>(textAlignment) / 2;
    };
    // Scaled before it is aligned, as the bounding box depends on the scale. The inner maximum
    // avoids dividing by the zero width of an empty placeholder.
    placeholder->setScale(std::min(1.0f, room / std::max(1.0f, placeholder->getContentSize().width)));
    placeholder->setPosition(alignedX(*placeholder), size.height / 2);

    // A text wider than the box slides, to keep the caret in view.
    const float caretX = hasFocus() ? label->getCaretX(caret) : 0;
    // With a room of 190 and the caret at 250 in the text, the text starts at -55 and the caret
    // stands at 195, just inside the padding.
    const float textX = std::min(alignedX(*label), padding + room - caretX);
    label->setPosition(textX, size.height / 2);
    caretMark->setPosition(Vec2{textX + caretX, size.height / 2} - caretMark->getContentSize().centre());
}

void EditBox::drawTree(Renderer& renderer, const Transform& toWorld) {
    placeLabels();
    const Size size = getContentSize();
    renderer.drawNineSlice(toWorld, size, backgroundPicture, getPaint());
    // Only the sides clip: a low box must not cut off tall letters.
    const Rect strip{{caretWidth, -size.height}, {size.width - 2 * caretWidth, 3 * size.height}};
    renderer.clipToRect(toWorld.apply(strip), [&] { Widget::drawTree(renderer, toWorld); });
}

} // namespace engine

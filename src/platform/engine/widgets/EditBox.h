#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/text/Label.h"
#include "engine/widgets/Widget.h"

namespace engine {

class EditBox;

/// Hears of the user's edits, not of `setText`. It must outlive the box, as an ancestor does.
class EditBoxDelegate {
public:
    virtual void editBoxTextChanged(EditBox*, const std::string& /*text*/) {}
    /// On Enter, and when the box loses the focus to a touch or the back key, before that is delivered.
    virtual void editBoxReturn(EditBox*) {}

protected:
    ~EditBoxDelegate() = default;
};

/// One line of text that the user types after a tap on it. Anchored at its centre.
class EditBox : public Widget, private TextInput {
public:
    /// `background` is a nine-slice picture, or empty for none.
    EditBox(Size size, Font font, std::string_view background = {});

    const std::string& getText() const { return label->getString(); }
    void setText(std::string_view text);
    void setFontColor(Color color);
    void setTextAlignment(HAlign alignment);

    /// Shown while the text is empty; grey and in the text's size unless told otherwise.
    const std::string& getPlaceHolder() const { return placeholder->getString(); }
    void setPlaceHolder(std::string text);
    void setPlaceholderFontColor(Color color);
    void setPlaceholderFontSize(float size);

    /// In characters, not bytes.
    void setMaxLength(std::size_t characters) { maxLength = characters; }
    void setDigitsOnly(bool value) { digitsOnly = value; }
    void setDelegate(EditBoxDelegate* value) { delegate = value; }

    bool hasFocus() const;
    /// Whether it was Enter that ended the last editing.
    bool wasEndedByEnter() const { return endedByEnter; }
    void setEnabled(bool value) override;
    void onExit() override;

protected:
    void onTapped(const Touch& touch) override;
    void drawTree(Renderer& renderer, const Transform& toWorld) override;

private:
    void onTextTyped(std::string_view typed) override;
    void onEditKey(EditKey key) override;
    bool keepsFocusAt(Vec2 location) const override { return containsWorldPoint(location); }
    void onFocusLost() override;

    void replace(std::size_t from, std::size_t to, std::string_view replacement);
    void moveCaret(std::size_t byteOffset);
    void dropFocusSilently();
    void placeLabels();

    SpriteFrame backgroundPicture;
    Label* label;
    Label* placeholder;
    Node* caretMark;
    EditBoxDelegate* delegate = nullptr;
    HAlign textAlignment = HAlign::Left;
    std::size_t maxLength = 1000;
    bool digitsOnly = false;
    bool endedByEnter = false;
    /// A byte offset, always at a character boundary.
    std::size_t caret = 0;
};

} // namespace engine

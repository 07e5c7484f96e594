#pragma once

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
class EditBox : public Widget {
public:
    /// `background` is a nine-slice picture, or empty for none.
    EditBox(Size size, Font font, std::string_view background = {});

    const std::string& getText() const;
    void setText(std::string_view text);
    void setFontColor(Color color);
    void setTextAlignment(HAlign alignment);

    /// Shown while the text is empty; grey and in the text's size unless told otherwise.
    const std::string& getPlaceHolder() const;
    void setPlaceHolder(std::string text);
    void setPlaceholderFontColor(Color color);
    void setPlaceholderFontSize(float size);

    /// In characters, not bytes.
    void setMaxLength(std::size_t characters);
    void setDigitsOnly(bool value);
    void setDelegate(EditBoxDelegate* value);
};

} // namespace engine

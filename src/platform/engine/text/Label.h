#pragma once

#include "engine/scene/Node.h"
#include "engine/text/Font.h"

namespace engine {

/// Text, anchored at its centre. It is never read as markup, and may hold any bytes.
/// It is laid out when its size is asked for or it is drawn, and again only after a change.
class Label : public Node {
public:
    enum class Overflow { None, Shrink };

    /// With a width, the text wraps at it and the label has that width; with a height, it has that height.
    Label(std::string text, Font font, Size dimensions = {}, HAlign horizontal = HAlign::Left,
          VAlign vertical = VAlign::Top);
    ~Label() override;

    const std::string& getString() const;
    void setString(std::string text);
    void setFontSize(float size);
    Size getContentSize() const override;

    void setDimensions(Size dimensions);
    void setAlignment(HAlign horizontal, VAlign vertical);
    void setHorizontalAlignment(HAlign horizontal);
    /// `Shrink` makes the font smaller until the text fits the dimensions without breaking a word.
    void setOverflow(Overflow overflow);

    /// The colour of the letters, white at first. `setColor` tints the letters and their outline alike.
    void setTextColor(Color color);
    Color getTextColor() const;
    /// Another colour for `count` characters from the `first`, counted from 0.
    void setRangeColor(std::size_t first, std::size_t count, Color color);
    void enableBold();
    void enableOutline(Color color, float width);
    void enableGlow(Color color);

    int getLineCount() const;
    /// The font's size after shrinking.
    float getFittedFontSize() const;
    /// Along the first line: where a caret stands before that byte, and the boundary nearest to `x`.
    float getCaretX(std::size_t byteOffset) const;
    std::size_t getByteOffsetAt(float x) const;

    /// How many times any label has been laid out in this process.
    static int getLayoutCount();

protected:
    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace engine

#pragma once

#include "ui/FramedPopUp.h"

namespace zimo {

/// The look that the dialogs of private rooms share.
class RoomDialog : public FramedPopUp {
public:
    void leftAlignDiscription() { descriptionLabel->setHorizontalAlignment(HAlign::Left); }
    void centreAlignDescription() { descriptionLabel->setHorizontalAlignment(HAlign::Centre); }

protected:
    struct ButtonShape {
        /// A fraction of the panel's.
        float width = 0.5f;
        float titleSize = 30;
        float scale = 1;
    };

    /// The panel's height is a fraction of the window's.
    void openDialog(const std::string& title, float height);

    // These hang their node from `top`, in the panel's middle. A line moves `top` down to its lower edge.
    Label* addLine(const std::string& text, float size, float& top, Color color = palette::ink);
    CustomButton* addGreenButton(const std::string& title, const ButtonShape& shape, float top,
                                 std::function<void()> onTap);

    /// The first line under the title.
    Label* descriptionLabel = nullptr;
};

} // namespace zimo

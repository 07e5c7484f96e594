#pragma once

#include "ui/FramedPopUp.h"

namespace zimo {

/// The look that the dialogs of private rooms share.
class RoomDialog : public FramedPopUp {
public:
    void leftAlignDiscription() { descriptionLabel->setHorizontalAlignment(HAlign::Left); }
    void centreAlignDescription() { descriptionLabel->setHorizontalAlignment(HAlign::Centre); }

protected:
    /// The panel's height is a fraction of the window's.
    void openDialog(const std::string& title, float height);

    // These hang their node from `top`, in the panel's middle, and move `top` down to its lower edge.
    Label* addLine(const std::string& text, float size, float& top, Color color = palette::ink);
    CustomButton* addGreenButton(const std::string& title, float& top, std::function<void()> onTap);

    /// The first line under the title.
    Label* descriptionLabel = nullptr;
};

} // namespace zimo

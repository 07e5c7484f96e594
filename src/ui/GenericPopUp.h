#pragma once

#include "ui/FramedPopUp.h"

namespace zimo {

/// A title, a message and one or two buttons. The buttons do not close it; their callbacks may.
class GenericPopUp : public FramedPopUp {
public:
    static constexpr int popUpTag = 7;

    GenericPopUp() { setTag(popUpTag); }

    /// Builds and opens it. An empty second text gives one button; a size of -1 is the usual one.
    void showGenericPopUp(const std::string& title, const std::string& message,
                          const std::string& firstButton, const std::string& secondButton = {},
                          int messageFontSize = -1);
    void leftAlignDiscription();

    std::function<void()> onFirstButtonClicked;
    std::function<void()> onSecondButtonClicked;

private:
    Label* messageLabel = nullptr;
};

} // namespace zimo

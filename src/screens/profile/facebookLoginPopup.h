#pragma once

#include "ui/FramedPopUp.h"

namespace zimo {

/// Offers a Facebook login or guest play. Either choice closes it.
class facebookLoginPopup : public FramedPopUp {
public:
    bool init();

    std::function<void()> onFacebookChosen;
    std::function<void()> onGuestChosen;

private:
    void choose(const std::function<void()>& choice);
};

} // namespace zimo

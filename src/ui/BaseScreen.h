#pragma once

#include "ui/CustomLayerColor.h"

namespace zimo {

/// A screen with the menu's background, a back button, and a title plate if it is given a title.
class BaseScreen : public CustomLayerColor {
public:
    bool init();

    /// Shows the text of a language key, in upper case.
    void setTitleText(std::string_view key);
    /// What the back button does.
    void setBackPresedListner(std::function<void()> listener) { onBackButton = std::move(listener); }

    /// Hidden at first.
    LayerColor* getTopBar() const { return topBar; }
    void setTopBar(LayerColor* bar) { topBar = bar; }

private:
    LayerColor* topBar = nullptr;
    std::function<void()> onBackButton;
};

} // namespace zimo

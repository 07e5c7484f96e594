#pragma once

#include "engine/widgets/Layout.h"
#include "ui/CustomButton.h"

namespace zimo {

/// A tile of the menu's list of modes. Its tag is its mode.
class ListViewTab : public Layout {
public:
    using Layout::Layout;
    static ListViewTab* create(Size size) { return make<ListViewTab>(size); }

    void loadButton(std::string pictureName);
    /// A tap calls `action` with the tile's tag.
    void setActionOnButton(std::function<void(int)> action);
    /// Makes the tile of an online mode follow the connection.
    void changeStatus();
    void setEnabled(bool value) override;

private:
    std::string picture;
    CustomButton* button = nullptr;
};

} // namespace zimo

#pragma once

#include "ui/CustomLayerColor.h"
#include "ui/Makers.h"

namespace zimo {

/// A plain square that covers a cell. It is placed by its centre and takes no touches.
class Block : public CustomLayerColor {
public:
    bool init() {
        setIgnoreAnchorPointForPosition(false);
        setAnchorPoint(anchor::centre);
        setTouchEnable(false);
        return initWithColor(colors::white);
    }

    void addLabel(const std::string& text) {
        auto* label = make<Label>(text, Font{.size = 13, .system = true}, Size{}, HAlign::Centre);
        label->setTextColor(colors::black);
        place(this, label, {.at = centreOf(this)});
    }
};

} // namespace zimo

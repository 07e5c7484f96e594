#pragma once

#include "ui/CustomLayerColor.h"

namespace zimo {

/// A transparent modal backdrop: no touch and no key gets past it. It does not close itself.
class UtilityLayer : public CustomLayerColor {
public:
    static constexpr int layerTag = 15;

    UtilityLayer() { setTag(layerTag); }

    void onTouchEnded(const Touch&) override { dismiss(); }
    void onKeyReleased(KeyCode key, Event& event) override;

    /// Called at the end of a touch, and on the back key.
    std::function<void()> onDismiss;

private:
    void dismiss();
};

} // namespace zimo

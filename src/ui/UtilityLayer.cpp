/*
 * Stops each key release from travelling further and turns the back key into a dismissal.
 */
#include "ui/UtilityLayer.h"

namespace zimo {

void UtilityLayer::onKeyReleased(KeyCode key, Event& event) {
    event.stopPropagation();
    if (key == KeyCode::Back)
        dismiss();
}

void UtilityLayer::dismiss() {
    // Runs a copy, because the callback may remove this layer or replace onDismiss while it is
    // still executing.
    if (const auto callback = onDismiss)
        callback();
}

} // namespace zimo

#pragma once

#include "ui/CustomLayerColor.h"

namespace zimo {

/// Asks whether to quit the app. Declining, and the back key, remove it.
class GameExitScreen : public CustomLayerColor {
public:
    static constexpr int nodeTag = 4;

    static Scene* scene();
    bool init();
    void onKeyReleased(KeyCode key, Event& event) override;

private:
    void createComponents();
};

} // namespace zimo

#pragma once

#include "ui/CustomLayerColor.h"

namespace zimo {

/// The main menu, where every game starts and every way back ends.
class HomeScreen : public CustomLayerColor {
public:
    static Scene* createScene();
    /// Replaces the running scene by a new menu.
    static void open();
    bool init();
};

} // namespace zimo

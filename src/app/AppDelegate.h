#pragma once

#include "app/EngineNames.h"
#include "engine/system/Application.h"

namespace zimo {

/// Starts the game, and carries it into the background and back.
class AppDelegate : public Application {
public:
    ContextAttributes getContextAttributes() const override;
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

    /// The part of the launch that comes before the first scene: the view, the bridge receiver and the
    /// search paths. False when no view can be opened.
    bool prepareEngine() const;
};

} // namespace zimo

#pragma once

#include "engine/system/View.h"

namespace engine {

/// The app, as the host drives it. Every call is made on the engine thread.
class Application {
public:
    virtual ~Application() = default;

    virtual ContextAttributes getContextAttributes() const = 0;
    /// Sets the director up and gives it the first scene. False ends the program.
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
};

} // namespace engine

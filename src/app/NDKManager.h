#pragma once

#include "app/EngineNames.h"
#include "app/Singleton.h"
#include "engine/core/Value.h"
#include "engine/scene/Node.h"

namespace zimo {

/// Takes the host's replies. It is the engine's notification node, so they arrive whatever scene runs.
class NDKManager : public Node, public Singleton<NDKManager> {
public:
    NDKManager() { initiateVariables(); }

    /// Stops taking replies.
    static void destroyInstance();

private:
    void initiateVariables();

    static void nativeFacebookCallBack(Node*, const Value& reply);
    static void nativeConnectionChangeCallBack(Node*, const Value& reply);
    static void nativerewardedChangeCallBack(Node*, const Value& reply);
};

} // namespace zimo

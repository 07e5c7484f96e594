#pragma once

#include "engine/scene/Director.h"

#include <map>

namespace test {

/// Looks at frames without GL, for runs that pass through the same screens thousands of times. It holds
/// on to the picture files that it has seen, since decoding them again would take most of such a run.
class Onlooker {
public:
    void look() {
        for (const auto& batch : engine::director().batchFrame().batches)
            if (engine::Texture* texture = batch.state.texture; texture && !texture->getFileName().empty())
                pictures.try_emplace(texture, texture);
    }

private:
    std::map<const engine::Texture*, engine::RefPtr<engine::Texture>> pictures;
};

} // namespace test

#pragma once

#include "ui/UtilityLayer.h"

#include <cstdint>

namespace engine {
class Label;
}

namespace zimo {

class Winners;

/// The first place's prize, at the top of the screen.
class PrizeBanner : public Node {
public:
    static constexpr auto nodeName = "prizeBanner";

    bool init();
    /// Less than one coin changes nothing.
    void setPrize(std::int64_t coins);

private:
    Label* amount = nullptr;
};

/// The prize of every paying place, in a box under the banner. A touch or the back key closes it.
class PrizeTable : public UtilityLayer {
public:
    bool init(const Winners& winners, int playerCount);
};

} // namespace zimo

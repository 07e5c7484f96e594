/*
 * Shows what a match pays: a banner with the first prize, and a table with one row for each paying
 * place. The banner is built with an empty amount that setPrize fills in later. The table is laid
 * out once from the winners record, downwards from the arrow's tip: box, title, then the rows.
 */
#include "online/PrizeBanner.h"

#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "online/Places.h"
#include "ui/CommonGameUtils.h"
#include "ui/LanguageManager.h"
#include "ui/Makers.h"

#include <algorithm>

namespace zimo {

namespace {

constexpr float rowHeight = 47;
constexpr Color gold{255, 218, 45};
constexpr std::array<std::string_view, 3> rankTitles{"1st Rank : ", "2nd Rank : ", "3rd Rank : "};

void addPrizeRow(Node* box, std::string_view title, std::int64_t coins, Vec2 centre) {
    const std::string text = std::string(title) + std::to_string(coins);
    Label* row = addLabel(box, text, {.size = 27, .at = centre});
    // Colours just the number: for "1st Rank : 500" the range starts at 11 and is 3 long.
    row->setRangeColor(title.size(), text.size() - title.size(), gold);
    addSprite(row, "coin.png", {.at = at(row, 1, 0.5f) + Vec2{5, 0}, .anchor = anchor::left, .scale = 0.45f});
}

} // namespace

bool PrizeBanner::init() {
    setName(nodeName);
    Sprite* heading = addSprite(this, "winupto_coins.png", {.scale = 0.65f});
    const Size size = heading->getContentSize();
    heading->setPosition(visibleRect().at(0.5f, 1) - size.at(0, 0.45f));

    Sprite* plate = addSprite(heading, "winner_coins.png",
                              {.at = {size.width / 2, 15}, .anchor = anchor::top, .scale = 1.2f});
    amount =
        addLabel(plate, "",
                 {.size = 28, .at = at(plate, 0.55f, 0.5f), .box = plate->getContentSize().scaled(0.85f, 0)});
    return true;
}

void PrizeBanner::setPrize(std::int64_t coins) {
    // Until a first amount of at least one coin arrives the label stays empty; later a zero leaves
    // the last amount standing.
    if (coins >= 1)
        amount->setString(CommonGameUtils::getCoinCountText(coins, 1000));
}

bool PrizeTable::init(const Winners& winners, int playerCount) {
    onDismiss = [this] { removeFromParent(); };
    const Vec2 tip = visibleRect().at(0.5f, 1) - winSize().at(0, 0.07f);
    const Sprite* arrow =
        addSprite(this, "info_arrow.png", {.at = tip, .anchor = anchor::top, .scale = 0.9f});

    // The last place wins nothing, so four players give three rows and two players one. The upper
    // bound keeps the index within rankTitles, and the lower one avoids a negative height.
    const int rows = std::clamp<int>(playerCount - 1, 0, rankTitles.size());
    // The 135 is the height beyond the rows: one row makes a box 182 high, three rows 276.
    const Size size{std::min(0.8f * visibleRect().size.width, 0.6f * winSize().width),
                    rows * rowHeight + 135};
    // The arrow is drawn at a scale of 0.9, so 0.9 of its unscaled height puts the box's top at
    // the arrow's lower edge.
    Node* box =
        addNineSlice(this, "info_border.png",
                     {.size = size, .at = tip - arrow->getContentSize().at(0, 0.9f), .anchor = anchor::top});
    const Label* title = addLabel(box, tr("coinDistributionTitle"),
                                  {.size = 35,
                                   .at = size.at(0.5f, 1) - Vec2{0, 30},
                                   .anchor = anchor::top,
                                   .box = size.scaled(0.9f, 0)});

    // Measured from the laid-out title, so a translation that wraps to more lines pushes the rows
    // down.
    const float firstRowY = title->getBoundingBox().bottom() - 40;
    for (int row = 0; row < rows; ++row)
        addPrizeRow(box, rankTitles[row], prizeOfPlace(winners, row + 1),
                    {size.width / 2, firstRowY - row * rowHeight});
    return true;
}

} // namespace zimo

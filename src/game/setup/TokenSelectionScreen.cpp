/*
 * Lets the players set up a local game and then starts it. Nothing is drawn until setGameMode
 * runs, since the title depends on the mode; it then builds the count buttons, the seat list below
 * them and the play button, each placed from the one before. A new seat count lays the rows out
 * again and deals the colours afresh from the first row. Play copies the names and avatars of the
 * seats in use into a PlayerStatus and hands it to a new GameScreen.
 */
#include "game/setup/TokenSelectionScreen.h"

#include "game/GameHandler.h"
#include "game/scene/GameScreen.h"
#include "game/setup/RadioViewTab.h"
#include "records/PlayerStatus.h"
#include "screens/HomeScreen.h"
#include "ui/Makers.h"
#include "ui/Utility.h"

namespace zimo {

namespace {

constexpr int fewestSeats = 2;
constexpr float countButtonSpacing = 150;
constexpr float frameMargin = 20;

/// A frame across the screen, with its heading.
void addFrame(Node* parent, std::string_view file, std::string_view headingKey, Vec2 centre, float height) {
    const float width = visibleRect().size.width - 2 * frameMargin;
    Node* frame = addNineSlice(parent, file, {.size = {width, height}, .at = centre});
    addLabel(frame, tr(headingKey),
             {.size = 25, .at = {width / 2, height - 9}, .anchor = anchor::top, .maxWidth = 0.9f * width});
}

/// The distance between rows, as a share of the list's height.
float rowSpacing(int seatCount) {
    // Keeps the rows centred in the list: two rows stand at 0.32 and 0.68 of its height, three run
    // from 0.27 to 0.73, and four from 0.23 to 0.77.
    return seatCount == 2 ? 0.36f : seatCount == 3 ? 0.23f : 0.18f;
}

} // namespace

Scene* TokenSelectionScreen::createScene() {
    return sceneWith(make<TokenSelectionScreen>());
}

bool TokenSelectionScreen::init() {
    setBackPresedListner([this] { onBackPressed(); });
    GameScreen::warmUp();
    return BaseScreen::init();
}

void TokenSelectionScreen::setGameMode(GameMode mode) {
    gameMode = mode;
    setTitleText(mode == COMPUTER_MODE ? "choseColorTitle_1_new" : "choseColorTitle_2_new");
    initView();
}

void TokenSelectionScreen::initView() {
    // The buttons are built first, as the argument, because they decide where the list starts. The
    // reset needs the rows, and the play button is placed from the list, so both come after it.
    addSeatList(addCountButtons());
    resetTokenSeletTab();
    addPlayButton();
}

/// Returns where the room below the buttons begins.
float TokenSelectionScreen::addCountButtons() {
    const Vec2 base = visibleRect().at(0.5f, 0.75f);
    addFrame(this, "choose_player.png", "choosePl", base + Vec2{0, 60},
             1.2f * loadPicture("token_selector.png").getSize().height);

    auto* group = addChild(make<RadioButtonGroup>());
    // The tag carries the seat count to the selection handler. The offset puts 2 at 150 left of
    // the centre, 3 on it and 4 at 150 right.
    for (int count = fewestSeats; count <= maxSeats; ++count) {
        auto* button = make<RadioButton>(std::to_string(count) + "p.png");
        place(this, button,
              {.at = base + Vec2{(count - 3) * countButtonSpacing, -8},
               .anchor = anchor::bottom,
               .scale = 0.9f,
               .tag = count});
        addSelector(button, 0.8f);
        showSelector(button, count == seatCount);
        group->addRadioButton(button);
        // Attached after the button has joined the group, so its own joining cannot reach the
        // handler, which uses rows that addSeatList has yet to make.
        button->setSelectionListener([this](RadioButton* sender, RadioButton::EventType type) {
            onChangedRadioButtonSelect(sender, type);
        });
    }
    return base.y - 0.28f * group->getRadioButton(0)->getContentSize().height;
}

void TokenSelectionScreen::addSeatList(float top) {
    const Rect visible = visibleRect();
    const Size size = visible.size.scaled(1, 0.45f);
    seatList = make<Layout>(size);
    place(this, seatList, {.at = {visible.centre().x, top}, .anchor = anchor::top});
    addFrame(seatList, "choose_color.png", "chooseColor", size.centre(), size.height);
    // A row is made for the largest game at once. A change of count only hides, shows and moves
    // rows, so they stay the same objects throughout.
    for (int index = 0; index < maxSeats; ++index) {
        rows[index] = seatList->addChild(RadioViewTab::create(visible.size.scaled(0.95f, 0.09f), this));
        rows[index]->setTag(index);
        rows[index]->setPlayerName(index);
    }
}

void TokenSelectionScreen::addPlayButton() {
    // The list hangs from its top edge, so 1.2 heights down is a fifth of its height below its
    // bottom edge.
    const Vec2 position = seatList->getPosition() - seatList->getContentSize().at(0, 1.2f);
    CustomButton* button = addButton(
        this, "softgreen.png", {.size = {0.35f * winSize().width, 90}, .at = position, .scale = 0.8f},
        {.text = trUpper("play"), .size = 40, .outline = 2}, [this] { onPlayButtonClicked(); });
    Utility::startZoomInZoomOutEmphasisEffect(button, Node::noTag, 0.9f, 0.95f);
}

// Any event but Selected only hides the button's mark; the count and the rows change for the newly
// selected button alone.
void TokenSelectionScreen::onChangedRadioButtonSelect(RadioButton* button, RadioButton::EventType type) {
    const bool selected = type == RadioButton::EventType::Selected;
    showSelector(button, selected);
    if (selected) {
        seatCount = button->getTag();
        resetTokenSeletTab();
    }
}

void TokenSelectionScreen::resetTokenSeletTab() {
    for (int index = 0; index < maxSeats; ++index) {
        // With three seats the rows get 1, 0 and -1, and so stand at 0.73, 0.5 and 0.27 of the
        // list's height. Rows past the count are placed too, but stay hidden.
        const float rowsAboveCentre = (seatCount - 1) / 2.0f - index;
        rows[index]->setVisible(index < seatCount);
        rows[index]->setPosition(at(seatList, 0.5f, 0.5f + rowsAboveCentre * rowSpacing(seatCount)));
    }
    changeTokenSelection(0, 0);
}

void TokenSelectionScreen::changeTokenSelection(int seatIndex, int colorIndex) {
    // Two players sit opposite each other, so their colours lie two steps apart.
    const int colorStep = seatCount == 2 ? 2 : 1;
    const int colorCount = std::ssize(RadioViewTab::buttonColors);
    // Counted from the first row, as the game does: with three seats the unused colour follows the last row.
    for (int index = 0; index < seatCount; ++index) {
        // The count is added before the remainder because % keeps the sign in C++. With four
        // colours and two seats, giving row 1 colour 0 makes row 0 come to -2, which becomes 2.
        const int color = colorIndex + (index - seatIndex) * colorStep;
        rows[index]->changeRadioButtonSelect((color + colorCount) % colorCount);
    }
}

void TokenSelectionScreen::onPlayButtonClicked() {
    auto* status = make<PlayerStatus>();
    status->setW(seatTable[0].key);
    status->setP(seatCount);
    // Only rows in use are written, under keys that count from one: the first row fills "n1" and
    // "av1".
    for (int index = 0; index < seatCount; ++index) {
        const std::string number = std::to_string(index + 1);
        status->set("n" + number, rows[index]->getPlayerName());
        status->set("av" + number, rows[index]->getAvatar());
    }

    // Set before the game screen is made, so that the mode is already in place while that screen
    // is built.
    GameHandler::getInstance()->setGameMode(gameMode);
    auto* game = make<GameScreen>();
    if (!game)
        return;
    Utility::addLayerOnRunningScene(game);
    // Only the first row's colour is passed on; the others follow from it in the order of play.
    game->initLocalGame(status, rows[0]->getTokenColor());
    destroyInstance();
}

void TokenSelectionScreen::onBackPressed() {
    HomeScreen::open();
}

void TokenSelectionScreen::onKeyReleased(KeyCode key, Event& event) {
    // Stops every key here, not just Back, so that what lies beneath does not act on it as well.
    event.stopPropagation();
    if (key == KeyCode::Back)
        onBackPressed();
}

} // namespace zimo

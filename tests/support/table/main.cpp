// The program of one device at a table: the real game, doing what `Device` tells it.

#include "backend/FireBaseAuth.h"
#include "backend/WalletCredits.h"
#include "engine/core/RandomEngine.h"
#include "engine/io/StoredSettings.h"
#include "engine/widgets/EditBox.h"
#include "firebase/App.h"
#include "game/board/TokensInfo.h"
#include "game/scene/GameScreen.h"
#include "game/seat/PlayerInfo.h"
#include "online/RealTimeMultiplayer.h"
#include "online/chat/ChatBubble.h"
#include "online/chat/ChatMessage.h"
#include "records/User.h"
#include "records/UserStats.h"
#include "screens/HomeScreen.h"
#include "screens/gameover/GameOverScreen.h"
#include "screens/rewards/WheelOfFortune.h"
#include "support/GameHarness.h"
#include "support/TapPlayer.h"
#include "support/table/Device.h"
#include "ui/FramedPopUp.h"
#include "ui/Storage.h"
#include "wire/Json.h"

#include <algorithm>
#include <future>

namespace test {
namespace {

using namespace zimo;
using Json = wire::Value;

/// Holds the backend's thread still, so that requests and events wait on either side of the socket.
/// What a frame sees then depends on the table's clock alone, never on which thread was quicker.
class Line {
public:
    // Parks the backend's thread inside the callback of a request: the callback reports through
    // `stopped` that it has been reached, then waits for `released`. The thread is still by the
    // time this returns.
    void hold() {
        // Shared, because the callback may still be inside set_value() when this function returns
        // and drops its own pointer.
        const auto stopped = std::make_shared<std::promise<void>>();
        const std::future<void> hasStopped = stopped->get_future();
        // A promise can be fulfilled only once, so each hold needs a new one, in place before the
        // callback takes its future.
        released = {};
        // A request with a bad key fails on that thread without touching the network.
        firebase::database::Database::GetInstance(firebase::App::GetInstance())
            ->GetReference()
            .Child("")
            .RemoveValue([stopped, goOn = released.get_future().share()](firebase::Error) {
                stopped->set_value();
                goOn.wait();
            });
        hasStopped.wait();
    }

    // Once for each hold(); a second call would throw.
    void release() { released.set_value(); }

    // Finds the thread held and leaves it held. Settle() has to come between, while the thread is
    // free to work through what waits.
    void trade() {
        release();
        firebase::App::GetInstance()->Settle();
        hold();
    }

private:
    std::promise<void> released;
};

template <class Screen>
Screen* runningScreen() {
    for (Node* layer : director().getRunningScene()->getChildren())
        if (auto* screen = dynamic_cast<Screen*>(layer))
            return screen;
    return nullptr;
}

bool showsLoader() {
    return director().getRunningScene()->getChildByTag(CustomLayerColor::progressLoaderTag) != nullptr;
}

bool showsStrip(const GameScreen& game) {
    return std::ranges::any_of(game.getChildren(), [](Node* child) {
        return child->isVisible() && dynamic_cast<LayerGradient*>(child);
    });
}

Json glance() {
    const GameScreen* game = runningGame();
    if (!game)
        return Json::Map{{"screen", runningScreen<GameOverScreen>() ? Glance::Result
                                    : runningScreen<HomeScreen>()   ? Glance::Home
                                                                    : Glance::Splash},
                         {"credits", WalletCredits::waiting()}};
    Cells cells = drawnCells(*game);
    // In a replay the drawn cells lag behind, so the field that a token holds replaces them. Ids
    // count from 1 and cells from 0: token 5 goes to cells[4].
    for (int id = 1; id <= maxTokenId && game->isReplaying(); ++id)
        if (const TokensInfo* token = game->getTokenForId(id))
            cells[id - 1] = token->getFieldId();
    return Json::Map{{"screen", Glance::Game},
                     {"match", game->getMatchClient()->getMatchKey()},
                     {"seat", game->getMatchClient()->getPlayerKey()},
                     {"count", game->getMoves() ? game->getMoves()->getC() : -1},
                     {"covered", showsLoader() || showsStrip(*game)},
                     {"botButton", game->getChildByTag(PlayerInfo::botButtonTag) != nullptr},
                     {"cells", Json::Array(cells.begin(), cells.end())},
                     {"credits", WalletCredits::waiting()}};
}

Json textsFromTop() {
    std::vector<Label*> labels = findAll<Label>();
    // Heights grow upwards, so the greatest top comes first, and labels at one height keep the
    // order in which they were found. Room ids and rankings are read in this order.
    std::ranges::stable_sort(labels, std::greater(),
                             [](Label* label) { return label->getWorldBoundingBox().top(); });
    Json::Array texts;
    for (const Label* label : labels)
        texts.emplace_back(label->getString());
    return texts;
}

Json asJson(const Reflection* record) {
    return record ? wire::parseJson(record->toJson()).value() : Json();
}

void describeSeats(const GameScreen& game, Json::Map& seen) {
    Json::Map seats;
    auto* bubble = find<ChatBubble>();
    for (const auto& panel : game.getSeats()) {
        seats[panel->getPlayerId()] = Json::Map{{"name", panel->getPlayerName()},
                                                {"avatar", panel->getAvatar()},
                                                {"place", panel->getCurrentRoundPosition()}};
        // The bubble's owner is told by place alone: it is the panel at exactly the same position.
        if (!bubble || bubble->getPosition() != panel->getPosition())
            continue;
        const auto* label = find<Label>(bubble);
        std::string content = label ? label->getString() : "";
        for (int emoji = 1; emoji <= emojiCount; ++emoji)
            if (const auto file = "emoji_" + std::to_string(emoji) + ".png"; findPicture(file, bubble))
                content = file;
        seen["bubble"] = Json::Map{{"seat", panel->getPlayerId()}, {"content", content}};
    }
    seen["seats"] = std::move(seats);
}

class DeviceProgram : GameHarness {
public:
    DeviceProgram(const std::string& folder, const Json& start)
        : GameHarness(folder), player(start["seed"].asInt()) {
        // Seed and clock come before launch(), so that the game already starts on the table's
        // values. The line is held last, so the launch itself has a running backend.
        seedRandom(start["seed"].asInt());
        setTimeMs(start["now"].asInt());
        frameSeconds = 0;
        launch(start["url"].asString());
        line.hold();
    }

    ~DeviceProgram() override { line.release(); }

    // The commands up to `texts` answer with their own result, for a tap whether its target was
    // there. The others have nothing to tell and answer true once they are done.
    Json obey(const Json& order) {
        const std::string &command = order["do"].asString(), &text = order["text"].asString();
        if (command == "step")
            return advance(order);
        if (command == "tapText" || command == "tapPicture")
            return touch(command == "tapText" ? findText(text) : findPicture(text));
        if (command == "tapTag")
            return touch(findByTag(std::stoi(text)));
        if (command == "type")
            return retype(text);
        if (command == "findPicture")
            return findPicture(text) != nullptr;
        if (command == "look")
            return look();
        if (command == "texts")
            return textsFromTop();

        if (command == "back")
            pressBack();
        else if (command == "openLink")
            firebase::App::GetInstance()->OpenLink(text);
        else if (command == "minimise")
            enterBackground();
        else if (command == "restore")
            enterForeground();
        else if (command == "setOutage")
            changeOutage(order["on"].asBool());
        else if (command == "sever")
            sever();
        else if (command == "save")
            StoredSettings::getInstance().flushAndWait();
        return true;
    }

private:
    // Left empty, as the backend moves only in a trade, at a moment that the table's orders
    // decide.
    void settle() override {}

    Json advance(const Json& order) {
        const std::int64_t frameMs = order["frame"].asInt();
        // The order names the end of the frame, and the clock is set to its start: for 61000 with
        // a frame of 1000 that is 60000, and the frame lasts 1.0 s.
        setTimeMs(order["now"].asInt() - frameMs);
        frameSeconds = static_cast<double>(frameMs) / 1000;
        stepFrame();
        // Zero again, so that the taps and keys that follow pass no time.
        frameSeconds = 0;
        // A player who has a dialog open attends to that.
        if (order["play"].asBool() && scene()->getChildren().back() == runningGame())
            if (const auto point = player.nextTap())
                tap(*point);
        // After the player's tap, so that what the tap sends leaves in this step. Without a trade
        // it waits for a later one, as on a delayed line.
        if (order["trade"].asBool())
            line.trade();
        return glance();
    }

    bool touch(const Node* target) {
        if (target)
            tap(target->getWorldBoundingBox().centre());
        return target != nullptr;
    }

    bool retype(const std::string& text) {
        // Holds a reference while the keys are pressed, so the box cannot go in between.
        const RefPtr<EditBox> box = find<EditBox>();
        if (!touch(box))
            return false;
        // Backspace removes what stands before the cursor, so that goes to the end first. The
        // length is read once, before the first key shortens the text.
        press(EditKey::End);
        for (std::size_t left = box->getText().size(); left > 0; --left)
            press(EditKey::Backspace);
        type(text);
        return true;
    }

    // The first trade carries what already waits over the line as it was, and the second lets the
    // backend take in the change.
    void changeOutage(bool outage) {
        line.trade();
        setOutage(outage);
        line.trade();
    }

    /// The outage queues up behind the requests. A socket writes the first of them at once, and is closed
    /// before it gets to write the next or to read.
    void sever() {
        setOutage(true);
        line.trade();
    }

    // Some keys exist only when there is something to tell: `seats` needs a running game, `shared`
    // a message to the host, and `wheelPrize` a wheel that has drawn, whose index is negative
    // until then.
    Json look() {
        Json::Map seen{{"uid", FireBaseAuth::getInstance()->getCurrentUserId()},
                       {"user", asJson(Storage::getUser())},
                       {"stats", asJson(Storage::getUserStats())},
                       {"loader", showsLoader()},
                       {"popups", findAll<FramedPopUp>().size() + findAll<WheelOfFortune>().size()},
                       {"music", music}};
        if (const auto* wheel = find<WheelOfFortune>(); wheel && wheel->getSelectedIndexNumber() >= 0)
            seen["wheelPrize"] = WheelOfFortune::segmentCoins.at(wheel->getSelectedIndexNumber());
        if (!host.messages.empty())
            seen["shared"] = host.messages.back().parameters["link"].asString();
        if (const GameScreen* game = runningGame())
            describeSeats(*game, seen);
        return seen;
    }

    Line line;
    TapPlayer player;
};

} // namespace
} // namespace test

int main(int argc, char** argv) {
    test::Channel table(test::Channel::deviceDescriptor);
    // The first message is the start order with seed, time and server address; the answer to it
    // tells the table that the game has launched.
    const auto start = table.receive();
    if (argc != 2 || !start)
        return EXIT_FAILURE;
    test::DeviceProgram device(argv[1], *start);
    table.send(true);
    // One answer to each order keeps both ends in step. When nothing more is received, `device` is
    // destroyed first and the channel after it.
    while (const auto order = table.receive())
        table.send(device.obey(*order));
}

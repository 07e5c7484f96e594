#pragma once

#include "game/board/TokensInfo.h"
#include "game/scene/GameScreen.h"
#include "game/seat/Dice.h"
#include "game/seat/PlayerInfo.h"
#include "game/setup/TokenSelectionScreen.h"
#include "records/Moves.h"
#include "support/GameHarness.h"
#include "support/TapPlayer.h"
#include "ui/LanguageManager.h"

#include <gmock/gmock.h>

namespace test {

/// Starts local games through the set-up screen, and arranges positions and rolls in them.
struct LocalGameTest : GameTest {
    void openSetUp(zimo::GameMode mode) {
        if (!std::exchange(launched, true))
            launchOffline();
        showScene(zimo::TokenSelectionScreen::createScene());
        find<zimo::TokenSelectionScreen>()->setGameMode(mode);
    }

    void pressPlay() {
        tapText(zimo::trUpper("play"));
        ASSERT_TRUE(stepUntil([] { return runningGame() != nullptr; }));
    }

    void startGame(zimo::GameMode mode, int seatCount) {
        openSetUp(mode);
        tapPicture(std::to_string(seatCount) + "p.png");
        pressPlay();
    }

    static zimo::GameScreen& game() { return *runningGame(); }
    static zimo::PlayerInfo* seat(std::string_view key) { return game().getPlayerWithId(key); }
    static std::string seatToMove() { return game().getMoves()->getU(); }
    static int cellOf(int tokenId) { return recordedCells(game())[tokenId - 1]; }

    /// Puts tokens, by id, on cells.
    static void arrange(std::initializer_list<std::pair<int, int>> tokens) {
        for (const auto& [id, cell] : tokens)
            game().setFieldIdForToken(id, cell);
        game().resetPlayers(game().getMoves());
        game().resizeTokensAtFieldId();
    }

    /// Taps the moving seat's die, which will show this face.
    void roll(int face) {
        zimo::PlayerInfo* mover = game().getCurrentPlayer();
        mover->takeRoll(face);
        tap(mover->getDice());
    }

    /// Steps until a person has something to tap.
    void awaitPerson() {
        ASSERT_TRUE(stepUntil([this] { return player.nextTap().has_value(); }));
    }

    void play(int face) {
        roll(face);
        awaitPerson();
    }

    TapPlayer player;
    bool launched = false;
};

} // namespace test

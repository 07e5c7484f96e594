/*
 * Routes a file name either to a one-shot effect or to the music, and asks the stored preferences
 * on each call.
 */
#include "ui/SoundHandler.h"

#include "app/EngineNames.h"
#include "engine/audio/Audio.h"
#include "ui/Storage.h"

#include <algorithm>

namespace zimo {
namespace {

constexpr std::string_view effects[] = {
    "dice_roll.mp3",       "game_win.mp3",      "hit.mp3",      "last_sec.mp3",
    "zimo_token_home.mp3", "opponent_turn.mp3", "popup.mp3",    "safe_cell.mp3",
    "sound_coin.mp3",      "token_move.mp3",    "you_lose.mp3",
};

void playMusicIfOn(std::string_view file) {
    if (Storage::isMusic())
        audio::playMusic(file);
    else
        audio::stopMusic();
}

} // namespace

void SoundHandler::playSound(std::string_view file) {
    // The sound preference covers music started through here as well, which needs both preferences
    // on.
    if (!Storage::isSound())
        return;
    if (std::ranges::count(effects, file) > 0)
        audio::playEffect(file);
    else
        playMusicIfOn(file);
}

void SoundHandler::pauseBgMusic() {
    if (Storage::isMusic())
        audio::pauseMusic();
}

void SoundHandler::toggleMusic(bool on) {
    // An unchanged setting must not start the menu's music over again.
    if (on == Storage::isMusic())
        return;
    // The preference is stored first because playMusicIfOn reads it back.
    Storage::setMusic(on);
    playMusicIfOn(menuMusic);
}

} // namespace zimo

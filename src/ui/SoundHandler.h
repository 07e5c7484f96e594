#pragma once

#include "app/Singleton.h"

#include <string_view>

namespace zimo {

inline constexpr auto menuMusic = "scrap.mp3";

/// Plays the game's sounds, as far as the sound and music preferences allow. Engine thread only.
class SoundHandler : public Singleton<SoundHandler> {
public:
    /// One of the game's effects plays once; any other file loops as the music.
    static void playSound(std::string_view file);
    static void pauseBgMusic();
    /// Stores the music preference, and starts or stops the menu's music when that is a change.
    static void toggleMusic(bool on);
};

} // namespace zimo

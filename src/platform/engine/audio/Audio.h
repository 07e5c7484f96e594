#pragma once

#include <memory>
#include <string>
#include <string_view>

/// Sound effects and background music, by file name on the search paths. A file that is missing or
/// cannot be decoded gives a log line. Engine thread only.
namespace engine::audio {

void playEffect(std::string_view file);
/// Loops, in place of the music that was playing.
void playMusic(std::string_view file);
void pauseMusic();
void stopMusic();
/// For the host: holds every sound while the app is in the background.
void setSuspended(bool suspended);

/// Where the sound goes: the sound device, or a test's ear. It gets full paths.
class Output {
public:
    virtual ~Output() = default;
    virtual void playEffect(const std::string& path) = 0;
    virtual void playMusic(const std::string& path) = 0;
    virtual void pauseMusic() = 0;
    virtual void stopMusic() = 0;
    virtual void setSuspended(bool) {}
};

/// Without an output the game is silent.
void setOutput(std::unique_ptr<Output> output);
/// Null, with a log line, when there is no sound device.
std::unique_ptr<Output> openSoundDevice();

} // namespace engine::audio

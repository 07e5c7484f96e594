/*
 * Forwards sound requests to the one output that is set, and drops them when there is none. The
 * two play calls first resolve their file name to a full path.
 */
#include "engine/audio/Audio.h"

#include "engine/core/Log.h"
#include "engine/io/Files.h"

namespace engine::audio {
namespace {

std::unique_ptr<Output> current;

// `how` picks the output's method, so effects and music share the lookup. A missing file is logged
// even without an output.
void play(std::string_view file, void (Output::*how)(const std::string&)) {
    const std::string path = files::fullPathFor(file);
    if (path.empty())
        warn("Sound not found: %s", std::string(file).c_str());
    else if (current)
        (*current.*how)(path);
}

} // namespace

void playEffect(std::string_view file) {
    play(file, &Output::playEffect);
}

void playMusic(std::string_view file) {
    play(file, &Output::playMusic);
}

void pauseMusic() {
    if (current)
        current->pauseMusic();
}

void stopMusic() {
    if (current)
        current->stopMusic();
}

void setSuspended(bool suspended) {
    if (current)
        current->setSuspended(suspended);
}

void setOutput(std::unique_ptr<Output> output) {
    current = std::move(output);
}

} // namespace engine::audio

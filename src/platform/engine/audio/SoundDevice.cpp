#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

#include <map>

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine::audio {
namespace {

constexpr int sampleRate = 44'100;
constexpr int stereo = 2;
constexpr int bufferSamples = 1024;
constexpr int simultaneousEffects = 16;
constexpr int anyChannel = -1;
constexpr int forever = -1;

struct Free {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

void logUndecodable(const std::string& path) {
    log("Cannot decode %s: %s", path.c_str(), Mix_GetError());
}

class SoundDevice final : public Output {
public:
    ~SoundDevice() override {
        effects.clear();
        music.reset();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void playEffect(const std::string& path) override {
        const auto [effect, isNew] = effects.try_emplace(path);
        if (isNew)
            effect->second.reset(Mix_LoadWAV(path.c_str()));
        if (effect->second)
            Mix_PlayChannel(anyChannel, effect->second.get(), 0);
        else if (isNew)
            logUndecodable(path);
    }

    void playMusic(const std::string& path) override {
        music.reset(Mix_LoadMUS(path.c_str()));
        musicWanted = music && Mix_PlayMusic(music.get(), forever) == 0;
        if (musicWanted)
            Mix_ResumeMusic();
        else
            logUndecodable(path);
    }

    void pauseMusic() override {
        musicWanted = false;
        Mix_PauseMusic();
    }

    void stopMusic() override {
        musicWanted = false;
        music.reset();
    }

    void setSuspended(bool suspended) override {
        if (suspended) {
            Mix_HaltChannel(anyChannel);
            Mix_PauseMusic();
        } else if (musicWanted) {
            Mix_ResumeMusic();
        }
    }

private:
    /// Decoded on first use; null for a file that cannot be.
    std::map<std::string, std::unique_ptr<Mix_Chunk, Free>> effects;
    std::unique_ptr<Mix_Music, Free> music;
    bool musicWanted = false;
};

} // namespace

std::unique_ptr<Output> openSoundDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(sampleRate, AUDIO_S16SYS, stereo, bufferSamples) == 0) {
        Mix_AllocateChannels(simultaneousEffects);
        return std::make_unique<SoundDevice>();
    }
    log("No sound device, so the game is silent: %s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

} // namespace engine::audio

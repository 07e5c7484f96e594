#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

namespace engine::audio {
namespace {

constexpr int sampleRate = 44'100;
constexpr int stereo = 2;
constexpr int bufferSamples = 1024;
constexpr int simultaneousEffects = 16;
constexpr int anyChannel = -1;
constexpr int forever = -1;
constexpr std::size_t maxAlsaComplaints = 100;

struct Free {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

void logUndecodable(const std::string& path) {
    warn("Cannot decode %s: %s", path.c_str(), Mix_GetError());
}

[[gnu::format(printf, 5, 6)]] void noteAlsaComplaint(const char* /*file*/, int /*line*/,
                                                     const char* /*function*/, int /*error*/,
                                                     const char* format, ...) {
    std::array<char, 512> text{};
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);

    // SDL looks for a device every few seconds, and ALSA says the same again each time. Never destroyed:
    // SDL's thread may look while the process ends.
    static auto* mutex = new std::mutex();
    static auto* heard = new std::set<std::string>();
    const std::scoped_lock lock(*mutex);
    if (heard->size() < maxAlsaComplaints && heard->emplace(text.data()).second)
        log("ALSA: %s", text.data());
}

/// ALSA writes its complaints to the terminal itself: eight lines of them on a machine without a sound
/// card, where the game says in one that it is silent. They go to the log instead. SDL loads ALSA when it
/// opens the device; loaded here first, and never unloaded, it keeps the handler for SDL.
void sendAlsaComplaintsToTheLog() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (auto* setHandler =
            alsa ? reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")) : nullptr)
        setHandler(noteAlsaComplaint);
}

/// `Mix_LoadWAV` would leave a file open that it cannot decode.
Mix_Chunk* decodeEffect(const std::string& path) {
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> file(SDL_RWFromFile(path.c_str(), "rb"),
                                                                  SDL_RWclose);
    return Mix_LoadWAV_RW(file.get(), 0);
}

class SoundDevice final : public Output {
public:
    ~SoundDevice() override { close(); }

    bool open() {
        sendAlsaComplaintsToTheLog();
        isOpen = Mix_OpenAudio(sampleRate, AUDIO_S16SYS, stereo, bufferSamples) == 0;
        if (isOpen)
            Mix_AllocateChannels(simultaneousEffects);
        else
            warn("No sound device, so the game is silent: %s", Mix_GetError());
        return isOpen;
    }

    void playEffect(const std::string& path) override {
        if (!isOpen)
            return;
        const auto [effect, isNew] = effects.try_emplace(path);
        if (isNew)
            effect->second.reset(decodeEffect(path));
        if (effect->second)
            Mix_PlayChannel(anyChannel, effect->second.get(), 0);
        else if (isNew)
            logUndecodable(path);
    }

    void playMusic(const std::string& path) override {
        musicPath = path;
        musicSeconds = 0;
        startMusic();
    }

    // Nothing resumes paused music: it is always played anew.
    void pauseMusic() override { stopMusic(); }

    void stopMusic() override {
        musicPath.clear();
        music.reset();
    }

    // An open device keeps a thread busy, even with silence.
    void setSuspended(bool suspended) override {
        if (suspended)
            close();
        else if (!isOpen && open())
            startMusic();
    }

private:
    void startMusic() {
        if (!isOpen || musicPath.empty())
            return;
        music.reset(Mix_LoadMUS(musicPath.c_str()));
        if (!music || Mix_FadeInMusicPos(music.get(), forever, 0, musicSeconds) != 0)
            logUndecodable(musicPath);
    }

    void close() {
        if (!std::exchange(isOpen, false))
            return;
        if (music)
            musicSeconds = std::max(Mix_GetMusicPosition(music.get()), 0.0);
        music.reset();
        effects.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool isOpen = false;
    /// Decoded on first use; null for a file that cannot be.
    std::map<std::string, std::unique_ptr<Mix_Chunk, Free>> effects;
    std::unique_ptr<Mix_Music, Free> music;
    /// The music that plays whenever the device is open, and where it goes on from.
    std::string musicPath;
    double musicSeconds = 0;
};

} // namespace

std::unique_ptr<Output> openSoundDevice() {
    auto device = std::make_unique<SoundDevice>();
    return device->open() ? std::move(device) : nullptr;
}

} // namespace engine::audio

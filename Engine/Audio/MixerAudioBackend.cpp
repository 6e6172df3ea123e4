#include "Audio/MixerAudioBackend.h"

#include "Base/Log.h"
#include "Platform/FileUtils.h"

#include <SDL.h>
#include <cmath>

namespace engine {

namespace {
// NaN lands on 0 as well.
float unitClamp(float value) {
    return value >= 0.0f ? (value <= 1.0f ? value : 1.0f) : 0.0f;
}

int mixVolume(float volume) {
    return static_cast<int>(std::lround(unitClamp(volume) * MIX_MAX_VOLUME));
}

Uint8 panLevel(float level) {
    return static_cast<Uint8>(std::lround(unitClamp(level) * 255.0f));
}

std::string resolve(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty())
        log("AudioEngine: cannot find sound file %s, playing silence", file.c_str());
    return path;
}
} // namespace

MixerAudioBackend::~MixerAudioBackend() {
    if (_device != Device::Open)
        return;
    // Everything SDL_mixer holds goes before the device closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    _music.reset();
    _chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::ensureOpen() {
    if (_device == Device::Closed)
        _device = openDevice() ? Device::Open : Device::Silent;
    return _device == Device::Open;
}

bool MixerAudioBackend::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio device (%s), playing silence", SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("AudioEngine: no audio device (%s), playing silence", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(-1)));
    Mix_VolumeMusic(mixVolume(_musicVolume));
    return true;
}

void MixerAudioBackend::playMusic(const std::string& file, bool loop) {
    std::string path = resolve(file);
    if (path.empty() || !ensureOpen())
        return;
    if (path != _musicPath) {
        std::unique_ptr<Mix_Music, MusicDeleter> music(Mix_LoadMUS(path.c_str()));
        if (!music) {
            log("AudioEngine: cannot load music %s (%s), playing silence", path.c_str(), Mix_GetError());
            return;
        }
        Mix_HaltMusic();
        _music = std::move(music);
        _musicPath = path;
    }
    if (Mix_PlayMusic(_music.get(), loop ? -1 : 1) != 0) {
        log("AudioEngine: cannot play music %s (%s)", path.c_str(), Mix_GetError());
    }
}

void MixerAudioBackend::stopMusic() {
    if (_device == Device::Open)
        Mix_HaltMusic();
}

bool MixerAudioBackend::isMusicPlaying() const {
    return _device == Device::Open && Mix_PlayingMusic() != 0;
}

void MixerAudioBackend::setMusicVolume(float volume) {
    _musicVolume = volume;
    if (_device == Device::Open)
        Mix_VolumeMusic(mixVolume(volume));
}

void MixerAudioBackend::playEffect(unsigned int handle, const std::string& file, bool loop, float /*pitch*/,
                                   float pan, float gain) {
    std::string path = resolve(file);
    if (path.empty() || !ensureOpen())
        return;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk)
        return;
    int channel = freeChannel();
    _channels[static_cast<std::size_t>(channel)] = {handle, gain};
    applyChannelVolume(channel);
    Mix_SetPanning(channel, panLevel(1.0f - pan), panLevel(1.0f + pan));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log("AudioEngine: cannot play sound %s (%s)", path.c_str(), Mix_GetError());
        _channels[static_cast<std::size_t>(channel)].handle = 0;
    }
}

Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& path) {
    auto cached = _chunks.find(path);
    if (cached != _chunks.end())
        return cached->second.get();
    // We close the stream ourselves: SDL_mixer leaks it when it cannot decode the file.
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(stream ? Mix_LoadWAV_RW(stream, 0) : nullptr);
    if (stream)
        SDL_RWclose(stream);
    if (!chunk) {
        log("AudioEngine: cannot load sound %s (%s), playing silence", path.c_str(), Mix_GetError());
        return nullptr;
    }
    return _chunks.emplace(path, std::move(chunk)).first->second.get();
}

void MixerAudioBackend::preload(const std::string& file) {
    std::string path = resolve(file);
    if (path.empty() || !ensureOpen())
        return;
    chunkFor(path);
}

// SDL_mixer halts the channels still playing a chunk it frees.
void MixerAudioBackend::uncache(const std::string& file) {
    _chunks.erase(FileUtils::getInstance().fullPathForFilename(file));
}

int MixerAudioBackend::freeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel >= 0)
        return channel;
    int count = Mix_AllocateChannels(-1);
    _channels.resize(static_cast<std::size_t>(Mix_AllocateChannels(count * 2)));
    return count;
}

// A finished effect's channel may be reused by a later one, so only the newest handle on a channel counts.
int MixerAudioBackend::channelOf(unsigned int handle) const {
    if (handle == 0)
        return -1; // idle channels carry 0
    for (std::size_t channel = 0; channel < _channels.size(); ++channel) {
        if (_channels[channel].handle == handle)
            return static_cast<int>(channel);
    }
    return -1;
}

void MixerAudioBackend::stopEffect(unsigned int handle) {
    int channel = channelOf(handle);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    _channels[static_cast<std::size_t>(channel)].handle = 0;
}

void MixerAudioBackend::stopAllEffects() {
    if (_device != Device::Open)
        return;
    Mix_HaltChannel(-1);
    for (ChannelUse& use : _channels)
        use.handle = 0;
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    _effectsVolume = volume;
    for (std::size_t channel = 0; channel < _channels.size(); ++channel)
        applyChannelVolume(static_cast<int>(channel));
}

void MixerAudioBackend::applyChannelVolume(int channel) {
    Mix_Volume(channel, mixVolume(_effectsVolume * _channels[static_cast<std::size_t>(channel)].gain));
}

} // namespace engine

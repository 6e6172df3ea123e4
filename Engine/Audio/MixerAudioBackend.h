#pragma once

#include "Audio/AudioBackend.h"

#include <SDL_mixer.h>
#include <map>
#include <memory>
#include <vector>

namespace engine {

// Plays through SDL_mixer. The device opens on the first play; when it cannot open, one line is logged
// and everything stays silent from then on. Names are resolved through FileUtils; a missing or
// unreadable file logs one line per play and stays silent. Loaded effects are cached by path (preload fills
// the cache, uncache empties it for one file); channels are added when all are busy. SDL_mixer has no pitch
// control, so pitch is ignored.
class MixerAudioBackend : public AudioBackend {
public:
    // Loaded when the device first opens; a program that cannot load it stays silent (one log line).
    static constexpr const char* LIBRARY = "libSDL2_mixer-2.0.so.0";

    MixerAudioBackend() = default;
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void playEffect(unsigned int handle, const std::string& file, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned int handle) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void preload(const std::string& file) override;
    void uncache(const std::string& file) override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const;
    };
    struct ChannelUse {
        unsigned int handle = 0;
        float gain = 1.0f;
    };
    enum class Device { Closed, Open, Silent };

    bool ensureOpen();
    bool openDevice();
    Mix_Chunk* chunkFor(const std::string& path);
    int freeChannel();
    int channelOf(unsigned int handle) const;
    void applyChannelVolume(int channel);

    Device _device = Device::Closed;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> _chunks;
    std::unique_ptr<Mix_Music, MusicDeleter> _music;
    std::string _musicPath;
    std::vector<ChannelUse> _channels;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

} // namespace engine

#pragma once

#include "Audio/AudioBackend.h"

#include <memory>
#include <string>

namespace engine {

// One music track and any number of effects. Every playEffect returns a fresh non-zero handle (callers
// use 0 for "no effect"), even when nothing can be heard: an empty file name logs one line and gives
// a handle of an effect that has already finished; missing or unreadable files are the backend's to
// report, also with one line. An empty music name logs one line and leaves the current music alone.
// Without setBackend the SDL_mixer backend is created on first use.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    // The new backend gets the current volumes; null goes back to the SDL_mixer backend on next use.
    void setBackend(std::unique_ptr<AudioBackend> backend);

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying();

    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopEffect(unsigned int handle);
    void stopAllEffects();
    // Loads an effect so its first play does not wait for the file; uncache frees it, stopping
    // whatever still plays it. An empty name is ignored (preload logs one line).
    void preload(const std::string& file);
    void uncache(const std::string& file);

    // Volumes run from 0 (silent) to 1 (full).
    float getBackgroundMusicVolume() const { return _musicVolume; }
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }
    void setEffectsVolume(float volume);

private:
    AudioEngine() = default;
    AudioBackend& backend();
    unsigned int nextHandle();

    std::unique_ptr<AudioBackend> _backend;
    unsigned int _lastHandle = 0;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

} // namespace engine

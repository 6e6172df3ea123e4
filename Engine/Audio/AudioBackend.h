#pragma once

#include <string>

namespace engine {

// What actually makes (or records) sound. AudioEngine hands out the effect handles and filters empty
// names; a backend gets non-empty resource names and ignores handles it does not know (finished or
// never started).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(const std::string& file, bool loop) = 0;
    // Keeps the music's data so the same file starts again without reloading.
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void playEffect(unsigned int handle, const std::string& file, bool loop, float pitch, float pan,
                            float gain) = 0;
    virtual void stopEffect(unsigned int handle) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;

    // Loads an effect ahead of its first play; uncache drops it again (a no-op when not loaded).
    virtual void preload(const std::string& file) = 0;
    virtual void uncache(const std::string& file) = 0;
};

} // namespace engine

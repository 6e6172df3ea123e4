#pragma once

#include "Audio/AudioBackend.h"

#include <vector>

namespace engine {

// Silent backend for tests: keeps every command with its arguments, in call order. The music query is
// answered from the recorded play/stop calls and is not itself recorded.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class Kind {
        PlayMusic,
        StopMusic,
        SetMusicVolume,
        PlayEffect,
        StopEffect,
        StopAllEffects,
        SetEffectsVolume,
        Preload,
        Uncache
    };

    // Fields a command does not take keep their initial values.
    struct Call {
        Kind kind;
        std::string file{};
        unsigned int handle = 0;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        float volume = 1.0f;

        bool operator==(const Call&) const = default;
    };

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return _musicPlaying; }
    void setMusicVolume(float volume) override;

    void playEffect(unsigned int handle, const std::string& file, bool loop, float pitch, float pan,
                    float gain) override;
    void stopEffect(unsigned int handle) override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void preload(const std::string& file) override;
    void uncache(const std::string& file) override;

    const std::vector<Call>& getCalls() const { return _calls; }
    void clearCalls() { _calls.clear(); }

private:
    std::vector<Call> _calls;
    bool _musicPlaying = false;
};

} // namespace engine

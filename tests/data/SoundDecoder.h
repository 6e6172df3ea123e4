#pragma once

#include <filesystem>
#include <optional>
#include <string>

// SDL_mixer opened on the dummy audio driver, decoding files whole the way the game's mixer loads its
// effects. Open only one at a time: SDL_mixer has one device.
class SoundDecoder {
public:
    struct Decoded {
        double seconds = 0.0;
        // The largest sample magnitude at 16 bits; 32767 or more means the file clips.
        int peak = 0;
    };

    SoundDecoder();
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // Why the mixer could not open; empty when it did.
    const std::string& openError() const { return _openError; }
    // Nothing, with the reason in error, when the file does not decode.
    std::optional<Decoded> decode(const std::filesystem::path& file, std::string* error) const;

private:
    std::string _openError;
    int _frequency = 0;
    int _channels = 0;
};

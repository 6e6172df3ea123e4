/*
 * Opens SDL's audio and its mixer once, then loads sound files through them and measures their
 * length and loudest sample. The constructor reads back the rate and channel count the device
 * really has, which decode needs to turn samples into seconds. A reason left in _openError makes
 * decode stop at once with that text.
 */
#include "SoundDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
} // namespace

SoundDecoder::SoundDecoder() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // SDL picks its audio driver during this call, so the variable has to be set before it.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _openError = SDL_GetError();
        return;
    }
    // 16-bit samples, so the chunk's bytes can be read as such.
    Uint16 format = 0;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0 ||
        Mix_QuerySpec(&_frequency, &format, &_channels) == 0 || format != AUDIO_S16SYS) {
        _openError = Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

SoundDecoder::~SoundDecoder() {
    if (!_openError.empty())
        return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<SoundDecoder::Decoded> SoundDecoder::decode(const std::filesystem::path& file,
                                                          std::string* error) const {
    if (!_openError.empty()) {
        *error = "no mixer: " + _openError;
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!stream) {
        *error = SDL_GetError();
        return std::nullopt;
    }
    // Closed here: SDL_mixer leaks the stream of a file it cannot decode.
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV_RW(stream, 0));
    SDL_RWclose(stream);
    if (!chunk) {
        *error = Mix_GetError();
        return std::nullopt;
    }
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    std::size_t count = chunk->alen / sizeof(Sint16);
    Decoded decoded;
    // The count covers all channels together: at 44100 Hz and 2 channels, 176400 bytes are 88200
    // samples, or 1 second.
    decoded.seconds = static_cast<double>(count) / (_frequency * _channels);
    // The sample is widened to int before abs, so -32768 gives 32768, which 16 signed bits could
    // not hold.
    for (std::size_t i = 0; i < count; ++i)
        decoded.peak = std::max(decoded.peak, std::abs(static_cast<int>(samples[i])));
    return decoded;
}

/*
 * Plays music and effects through SDL_mixer, whose functions are called through a table filled at
 * run time. A play or preload resolves the name, passes ensureOpen(), which tries the device once
 * and remembers the outcome in _device, and only then loads data. Effects run on mixer channels;
 * _channels mirrors these by index with the handle and gain last put on each, which is how a
 * handle finds its channel again. Volumes set while the device is closed are stored and take
 * effect later.
 */
#include "Audio/MixerAudioBackend.h"

#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Platform/LoadedLibrary.h"

#include <SDL.h>
#include <cmath>

namespace engine {

namespace {
// SDL_mixer and the decoders it brings (a dozen libraries) are loaded when the first sound opens the
// device, not at the program's start: the first frame does not wait for them.
struct Mixer {
    // Each pointer must have the exact signature of the SDL_mixer function that loadMixer() looks
    // up for it, since the lookup goes by name alone.
    int (*OpenAudio)(int, Uint16, int, int);
    void (*CloseAudio)();
    int (*AllocateChannels)(int);
    int (*Volume)(int, int);
    int (*VolumeMusic)(int);
    Mix_Music* (*LoadMUS)(const char*);
    void (*FreeMusic)(Mix_Music*);
    int (*PlayMusic)(Mix_Music*, int);
    int (*PlayingMusic)();
    int (*HaltMusic)();
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int);
    void (*FreeChunk)(Mix_Chunk*);
    int (*PlayChannelTimed)(int, Mix_Chunk*, int, int);
    int (*HaltChannel)(int);
    int (*SetPanning)(int, Uint8, Uint8);
    int (*GroupAvailable)(int);
};

// The table is static so that the lambda can fill it without a capture and the returned pointer
// stays valid.
const Mixer* loadMixer() {
    static Mixer table;
    return loadFunctionTable(
        MixerAudioBackend::LIBRARY, "AudioEngine", "playing silence", table, [](void* library) {
            // The chain stops at the first function not found, so the table counts as usable only
            // when complete.
            return findFunction(library, "Mix_OpenAudio", table.OpenAudio) &&
                   findFunction(library, "Mix_CloseAudio", table.CloseAudio) &&
                   findFunction(library, "Mix_AllocateChannels", table.AllocateChannels) &&
                   findFunction(library, "Mix_Volume", table.Volume) &&
                   findFunction(library, "Mix_VolumeMusic", table.VolumeMusic) &&
                   findFunction(library, "Mix_LoadMUS", table.LoadMUS) &&
                   findFunction(library, "Mix_FreeMusic", table.FreeMusic) &&
                   findFunction(library, "Mix_PlayMusic", table.PlayMusic) &&
                   findFunction(library, "Mix_PlayingMusic", table.PlayingMusic) &&
                   findFunction(library, "Mix_HaltMusic", table.HaltMusic) &&
                   findFunction(library, "Mix_LoadWAV_RW", table.LoadWAV_RW) &&
                   findFunction(library, "Mix_FreeChunk", table.FreeChunk) &&
                   findFunction(library, "Mix_PlayChannelTimed", table.PlayChannelTimed) &&
                   findFunction(library, "Mix_HaltChannel", table.HaltChannel) &&
                   findFunction(library, "Mix_SetPanning", table.SetPanning) &&
                   findFunction(library, "Mix_GroupAvailable", table.GroupAvailable);
        });
}

// Loaded once, by the first device opening; null when it could not be.
const Mixer* loadedMixer() {
    // The static runs loadMixer() a single time, so a failed load is remembered and not tried
    // again.
    static const Mixer* mixer = loadMixer();
    return mixer;
}

// Only called with the device open, so the library is there.
const Mixer& mixer() {
    // openDevice() comes here before the device is open, but only after checking loadedMixer() for
    // null.
    return *loadedMixer();
}

// NaN lands on 0 as well.
float unitClamp(float value) {
    return value >= 0.0f ? (value <= 1.0f ? value : 1.0f) : 0.0f;
}

int mixVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and 0.3 (38.4) becomes 38.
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
    mixer().HaltChannel(-1);
    mixer().HaltMusic();
    // Left to the member destructors, music and chunks would be freed only after this body, when
    // CloseAudio has already run.
    _music.reset();
    _chunks.clear();
    mixer().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::ensureOpen() {
    // Silent is final: later calls fall through to the comparison below and return false without
    // another attempt or log line.
    if (_device == Device::Closed)
        _device = openDevice() ? Device::Open : Device::Silent;
    return _device == Device::Open;
}

// Needs no device check: chunks are loaded only once the device is open, and the destructor
// empties the cache before closing it.
void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    mixer().FreeChunk(chunk);
}

void MixerAudioBackend::MusicDeleter::operator()(Mix_Music* music) const {
    mixer().FreeMusic(music);
}

bool MixerAudioBackend::openDevice() {
    if (!loadedMixer())
        return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("AudioEngine: no audio device (%s), playing silence", SDL_GetError());
        return false;
    }
    // Two output channels give the stereo that SetPanning works on; 1024 is the buffer size in
    // sample frames.
    if (mixer().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("AudioEngine: no audio device (%s), playing silence", SDL_GetError());
        // Undone here because the destructor quits the subsystem only for an open device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Passing -1 asks for the current channel count without changing it. From here on _channels
    // has one entry per mixer channel.
    _channels.resize(static_cast<std::size_t>(mixer().AllocateChannels(-1)));
    // Catches up on a volume set while closed. Effects need no such step, as playEffect() sets the
    // volume of the channel it takes.
    mixer().VolumeMusic(mixVolume(_musicVolume));
    return true;
}

void MixerAudioBackend::playMusic(const std::string& file, bool loop) {
    std::string path = resolve(file);
    if (path.empty() || !ensureOpen())
        return;
    // The same path reuses the loaded music and simply starts it again from the beginning.
    if (path != _musicPath) {
        // Loaded into a local first, so a failure leaves the current track running and _musicPath
        // still matching _music.
        std::unique_ptr<Mix_Music, MusicDeleter> music(mixer().LoadMUS(path.c_str()));
        if (!music) {
            log("AudioEngine: cannot load music %s (%s), playing silence", path.c_str(), SDL_GetError());
            return;
        }
        mixer().HaltMusic();
        _music = std::move(music);
        _musicPath = path;
    }
    // This count is of plays, so 1 means once; PlayChannelTimed in playEffect() counts extra
    // repeats, so once is 0 there. In both, -1 loops forever.
    if (mixer().PlayMusic(_music.get(), loop ? -1 : 1) != 0) {
        log("AudioEngine: cannot play music %s (%s)", path.c_str(), SDL_GetError());
    }
}

void MixerAudioBackend::stopMusic() {
    if (_device == Device::Open)
        mixer().HaltMusic();
}

bool MixerAudioBackend::isMusicPlaying() const {
    return _device == Device::Open && mixer().PlayingMusic() != 0;
}

void MixerAudioBackend::setMusicVolume(float volume) {
    _musicVolume = volume;
    if (_device == Device::Open)
        mixer().VolumeMusic(mixVolume(volume));
}

void MixerAudioBackend::playEffect(unsigned int handle, const std::string& file, bool loop, float /*pitch*/,
                                   float pan, float gain) {
    std::string path = resolve(file);
    if (path.empty() || !ensureOpen())
        return;
    // Fetched before a channel is chosen, so a file that cannot be loaded leaves the channel
    // records untouched.
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk)
        return;
    int channel = freeChannel();
    // Recorded before applyChannelVolume(), which reads the gain from here. Volume and panning are
    // both set before the start, so the sound is right from its first sample.
    _channels[static_cast<std::size_t>(channel)] = {handle, gain};
    applyChannelVolume(channel);
    // Pan runs from -1 (left) to 1 (right), and the nearer side stays at full level: 0 gives 255
    // and 255, while 0.5 gives 128 on the left and, with 1.5 clamped to 1, 255 on the right.
    mixer().SetPanning(channel, panLevel(1.0f - pan), panLevel(1.0f + pan));
    if (mixer().PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        log("AudioEngine: cannot play sound %s (%s)", path.c_str(), SDL_GetError());
        // The effect never started, so its handle must not lead stopEffect() to this channel.
        _channels[static_cast<std::size_t>(channel)].handle = 0;
    }
}

// The returned pointer belongs to the cache and is valid until uncache() or destruction. Failures
// are not cached, so the next play tries the file again.
Mix_Chunk* MixerAudioBackend::chunkFor(const std::string& path) {
    auto cached = _chunks.find(path);
    if (cached != _chunks.end())
        return cached->second.get();
    // We close the stream ourselves: SDL_mixer leaks it when it cannot decode the file.
    SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
    // The 0 tells SDL_mixer not to close the stream, which would otherwise be closed twice. A file
    // that did not open gives a null chunk and shares the log line below.
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(stream ? mixer().LoadWAV_RW(stream, 0) : nullptr);
    if (stream)
        SDL_RWclose(stream);
    if (!chunk) {
        log("AudioEngine: cannot load sound %s (%s), playing silence", path.c_str(), SDL_GetError());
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
    // Looks the path up directly, not through resolve(), so a file that cannot be found logs
    // nothing; a path that was never loaded has no entry to erase.
    _chunks.erase(FileUtils::getInstance().fullPathForFilename(file));
}

int MixerAudioBackend::freeChannel() {
    // Gives an idle channel, or -1 when all are busy.
    int channel = mixer().GroupAvailable(-1);
    if (channel >= 0)
        return channel;
    int count = mixer().AllocateChannels(-1);
    // Doubling keeps the old channels and their records. With 8 busy channels (0 to 7) there are
    // 16 afterwards, and the old count, 8, is the index of the first new one.
    _channels.resize(static_cast<std::size_t>(mixer().AllocateChannels(count * 2)));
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
    // Before the device opens _channels is empty, so the search gives -1 and the mixer is not
    // touched.
    int channel = channelOf(handle);
    if (channel < 0)
        return;
    mixer().HaltChannel(channel);
    _channels[static_cast<std::size_t>(channel)].handle = 0;
}

void MixerAudioBackend::stopAllEffects() {
    // Unlike in stopEffect(), no search guards the mixer call below, so the device is checked
    // here.
    if (_device != Device::Open)
        return;
    mixer().HaltChannel(-1);
    for (ChannelUse& use : _channels)
        use.handle = 0;
}

void MixerAudioBackend::setEffectsVolume(float volume) {
    _effectsVolume = volume;
    // Each channel keeps its own gain, so sounds already playing are rescaled too. With no device
    // open the loop has nothing to visit.
    for (std::size_t channel = 0; channel < _channels.size(); ++channel)
        applyChannelVolume(static_cast<int>(channel));
}

void MixerAudioBackend::applyChannelVolume(int channel) {
    // The product is clamped, not the factors: volume 0.5 with gain 1.5 gives 0.75, which is 96,
    // so a gain above 1 can offset a lower volume.
    mixer().Volume(channel, mixVolume(_effectsVolume * _channels[static_cast<std::size_t>(channel)].gain));
}

} // namespace engine

/*
 * Passes sound requests on to a replaceable backend and keeps the state that must outlast any one
 * backend: both volumes and the last handle given out. Requests go through backend(), which builds
 * the default backend when none is set, so even a stop or a volume change can be the call that
 * creates it.
 */
#include "Audio/AudioEngine.h"

#include "Audio/MixerAudioBackend.h"
#include "Base/Log.h"

namespace engine {

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine instance;
    return instance;
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    _backend = std::move(backend);
    if (!_backend)
        return;
    // A new backend knows nothing of earlier volume calls, so the stored values are replayed here.
    _backend->setMusicVolume(_musicVolume);
    _backend->setEffectsVolume(_effectsVolume);
}

AudioBackend& AudioEngine::backend() {
    if (!_backend)
        setBackend(std::make_unique<MixerAudioBackend>());
    return *_backend;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    if (file.empty()) {
        log("AudioEngine: empty music file name, playing silence");
        return;
    }
    backend().playMusic(file, loop);
}

void AudioEngine::stopBackgroundMusic() {
    backend().stopMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() {
    return backend().isMusicPlaying();
}

unsigned int AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // Taken before the name check, so a silent play uses up a handle of its own too.
    unsigned int handle = nextHandle();
    if (file.empty()) {
        log("AudioEngine: empty effect file name, playing silence");
        return handle;
    }
    backend().playEffect(handle, file, loop, pitch, pan, gain);
    return handle;
}

void AudioEngine::stopEffect(unsigned int handle) {
    backend().stopEffect(handle);
}

void AudioEngine::stopAllEffects() {
    backend().stopAllEffects();
}

void AudioEngine::preload(const std::string& file) {
    if (file.empty()) {
        log("AudioEngine: empty effect file name, nothing to preload");
        return;
    }
    backend().preload(file);
}

void AudioEngine::uncache(const std::string& file) {
    if (!file.empty())
        backend().uncache(file);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Stored first: if backend() has to create the backend, setBackend() already reads the new
    // value.
    _musicVolume = volume;
    backend().setMusicVolume(volume);
}

void AudioEngine::setEffectsVolume(float volume) {
    _effectsVolume = volume;
    backend().setEffectsVolume(volume);
}

unsigned int AudioEngine::nextHandle() {
    // Unsigned overflow is well defined; with 32 bits, 4294967295 is followed by 1.
    ++_lastHandle;
    if (_lastHandle == 0)
        ++_lastHandle; // after wrapping around, 0 still means "no effect"
    return _lastHandle;
}

} // namespace engine

/*
 * Appends one Call per command to a list and makes no sound. playMusic() and stopMusic() also
 * switch the flag behind the music query, which clearing the list does not reset.
 */
#include "Audio/RecordingAudioBackend.h"

namespace engine {

void RecordingAudioBackend::playMusic(const std::string& file, bool loop) {
    _calls.push_back({.kind = Kind::PlayMusic, .file = file, .loop = loop});
    // Stays set until stopMusic(), even for a track that does not loop, as nothing here ends by
    // itself.
    _musicPlaying = true;
}

void RecordingAudioBackend::stopMusic() {
    _calls.push_back({.kind = Kind::StopMusic});
    _musicPlaying = false;
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    // AudioEngine::setBackend() pushes both volumes, so a newly installed recorder already holds
    // two calls.
    _calls.push_back({.kind = Kind::SetMusicVolume, .volume = volume});
}

void RecordingAudioBackend::playEffect(unsigned int handle, const std::string& file, bool loop, float pitch,
                                       float pan, float gain) {
    // Designated initializers must follow the order in which Call declares its members.
    _calls.push_back({.kind = Kind::PlayEffect,
                      .file = file,
                      .handle = handle,
                      .loop = loop,
                      .pitch = pitch,
                      .pan = pan,
                      .gain = gain});
}

void RecordingAudioBackend::stopEffect(unsigned int handle) {
    _calls.push_back({.kind = Kind::StopEffect, .handle = handle});
}

void RecordingAudioBackend::stopAllEffects() {
    _calls.push_back({.kind = Kind::StopAllEffects});
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    _calls.push_back({.kind = Kind::SetEffectsVolume, .volume = volume});
}

void RecordingAudioBackend::preload(const std::string& file) {
    _calls.push_back({.kind = Kind::Preload, .file = file});
}

void RecordingAudioBackend::uncache(const std::string& file) {
    _calls.push_back({.kind = Kind::Uncache, .file = file});
}

} // namespace engine

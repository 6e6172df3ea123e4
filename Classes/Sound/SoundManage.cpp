/*
 * Plays music and effects by sound id, all gated by one saved on/off switch. An id is looked up in
 * the sound list and the file of its row goes to the audio engine; a missing row is logged and
 * nothing plays. The current effect lives in three fields (handle, id, loop flag) that playSound
 * writes and setSoundOn uses to stop or resume it. Looping effects are also kept in a map by id,
 * so one can be stopped without its handle. Preloading and unloading a scene work from the same
 * file list.
 */
#include "Sound/SoundManage.h"

#include "Audio/AudioEngine.h"
#include "Base/Log.h"
#include "Data/ConfigDataCenter.h"
#include "Data/SaveManage.h"
#include "Entity/SoundList.h"

namespace {
constexpr RES_SOUND_ID GAME_MUSIC = 1;
constexpr RES_SOUND_ID HOME_MUSIC = 2;

engine::AudioEngine& audio() {
    return engine::AudioEngine::getInstance();
}
} // namespace

// The switch starts from the saved value, with true passed as the default.
SoundManage::SoundManage() : _soundOn(SaveManage::getInstance()->getBoolSave(IS_SOUND_ON, true)) {
    SoundList::getInstance();
}

void SoundManage::setSoundOn(bool on) {
    bool wasOn = _soundOn;
    _soundOn = on;
    if (wasOn) {
        if (audio().isBackgroundMusicPlaying())
            audio().stopBackgroundMusic();
        audio().stopEffect(_effectHandle);
    } else {
        // playMusic and playSound both test _soundOn, so the new value has to be assigned before
        // this point or nothing would restart.
        playMusic(_defaultScene == 0 ? HOME_MUSIC : GAME_MUSIC);
        // The handle is the one left from before the switch went off. stopSound() sets it to 0, so
        // a loop that was stopped on purpose is not brought back here.
        if (_effectHandle != 0 && _effectLoop)
            playSound(_effectId, true, true);
    }
    SaveManage::getInstance()->setBoolSave(IS_SOUND_ON, on);
}

void SoundManage::playMusic(RES_SOUND_ID id) {
    if (!_soundOn)
        return;
    const Sound* sound = findSound(id);
    if (!sound)
        return;
    std::string file = sound->soundFile();
    engine::logDebug("SoundManage::playMusic %s", file.c_str());
    audio().playBackgroundMusic(file, true);
}

void SoundManage::stopMusic() {
    audio().stopBackgroundMusic();
}

unsigned int SoundManage::playSound(RES_SOUND_ID id, bool remember, bool loop) {
    if (!_soundOn) {
        // Only what is needed to start the effect later is noted; no handle exists yet, so the old
        // one is left alone.
        if (remember) {
            _effectLoop = loop;
            _effectId = id;
        }
        return 0;
    }
    const Sound* sound = findSound(id);
    if (!sound)
        return 0;
    unsigned int handle = audio().playEffect(sound->soundFile(), loop, 1.0f, 0.0f, 1.0f);
    if (remember) {
        _effectHandle = handle;
        _effectLoop = loop;
        _effectId = id;
        if (loop)
            _loopEffects.try_emplace(id, handle);
    }
    return handle;
}

void SoundManage::stopSound() {
    if (_soundOn && _effectHandle != 0) {
        audio().stopEffect(_effectHandle);
        _effectHandle = 0;
    }
    audio().stopAllEffects();
}

void SoundManage::stopSound(RES_SOUND_ID id) {
    if (_soundOn) {
        auto found = _loopEffects.find(id);
        if (found != _loopEffects.end()) {
            audio().stopEffect(found->second);
            _loopEffects.erase(found);
        }
    }
    audio().stopAllEffects();
}

void SoundManage::stopAllSound() {
    for (const auto& [id, handle] : _loopEffects)
        audio().stopEffect(handle);
    // The handles are of no use once stopped; with the map empty, a later playSound of the same id
    // can store its new handle.
    _loopEffects.clear();
    audio().stopAllEffects();
}

void SoundManage::preLoadByScene(int scene) {
    for (const std::string& file : effectFilesOf(scene))
        audio().preload(file);
}

void SoundManage::unLoadByScene(int scene) {
    for (const std::string& file : effectFilesOf(scene))
        audio().uncache(file);
}

std::vector<std::string> SoundManage::effectFilesOf(int scene) {
    std::vector<std::string> files;
    // Music rows are filtered out here, so preLoadByScene and unLoadByScene agree on what they
    // touch.
    for (const Sound* sound : SoundList::getInstance()->getSoundListByScene(scene))
        if (!sound->IsMusic)
            files.push_back(sound->soundFile());
    return files;
}

float SoundManage::getBackgroundMusicVolume() const {
    return audio().getBackgroundMusicVolume();
}

void SoundManage::setBackgroundMusicVolume(float volume) {
    audio().setBackgroundMusicVolume(volume);
}

float SoundManage::getEffectsVolume() const {
    return audio().getEffectsVolume();
}

void SoundManage::setEffectsVolume(float volume) {
    audio().setEffectsVolume(volume);
}

const Sound* SoundManage::findSound(RES_SOUND_ID id) {
    const Sound* sound = SoundList::getInstance()->getSoundByID(id);
    if (!sound)
        engine::log("SoundManage: no sound %d in %s", id, ConfigDataCenter::SOUND_FILE);
    return sound;
}

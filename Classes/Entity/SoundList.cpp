/*
 * Keeps the sound rows in table order and serves them by id, by scene or as a whole. A lookup by
 * id takes the first match and gives null without logging, while a scene without rows gives an
 * empty list. Filling the list again invalidates pointers handed out earlier.
 */
#include "Entity/SoundList.h"

#include "Data/ConfigDataCenter.h"

SoundList* SoundList::s_instance = nullptr;

SoundList* SoundList::getInstance() {
    if (!s_instance) {
        s_instance = new SoundList();
        s_instance->initSoundList(ConfigDataCenter::getInstance()->sound());
    }
    return s_instance;
}

void SoundList::initSoundList(const rapidjson::Value& document) {
    _sounds.clear();
    config::readIntoList(document, ConfigDataCenter::SOUND_FILE, _sounds);
}

Sound* SoundList::getSoundByID(RES_SOUND_ID id) const {
    return config::findFirst(_sounds, [id](const Sound& sound) { return sound.SoundID == id; });
}

std::vector<Sound*> SoundList::getSoundListByScene(int scene) const {
    std::vector<Sound*> sounds;
    for (const auto& sound : _sounds)
        if (sound->SceneID == scene)
            sounds.push_back(sound.get());
    return sounds;
}

std::vector<Sound*> SoundList::getAllSounds() const {
    return config::copyOf(_sounds);
}

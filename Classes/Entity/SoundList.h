#pragma once

#include "Base/Ref.h"
#include "Data/ConfigTable.h"
#include "Entity/Sound.h"

#include <rapidjson/document.h>
#include <vector>

// The sound table in its order, repeated ids included, built from "config/Sound.json" on the first
// getInstance() and kept until the process ends.
class SoundList : public engine::Ref {
public:
    static SoundList* getInstance();

    // Empties the catalogue, then adds one record per row of the document.
    void initSoundList(const rapidjson::Value& document);

    // The first row of the id, or null (the sound manager then stays silent).
    Sound* getSoundByID(RES_SOUND_ID id) const;
    std::vector<Sound*> getSoundListByScene(int scene) const;
    std::vector<Sound*> getAllSounds() const;

private:
    SoundList() = default;

    config::RecordList<Sound> _sounds;

    static SoundList* s_instance;
};

#pragma once

#include "Data/ConfigRow.h"

#include <string>

// A sound id: the SoundID of a row of "config/Sound.json". Plain int so callers pass ids as numbers.
using RES_SOUND_ID = int;

// One row of the sound table.
class Sound {
public:
    explicit Sound(const ConfigRow& row);
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // AndroidFile + MusicFile + ".ogg", or empty text when MusicFile is exactly "null".
    std::string soundFile() const;

    RES_SOUND_ID SoundID;
    std::string SoundKey;
    std::string SoundName;
    int SceneID;
    // The table's number as it stands; looping is the caller's choice when it plays the sound.
    int IsLoop;
    bool IsMusic;
    std::string IosFile;
    std::string AndroidFile;
    std::string MusicFile;
};

/*
 * Builds a sound record from its row and joins its file path.
 */
#include "Entity/Sound.h"

Sound::Sound(const ConfigRow& row)
    : SoundID(row.getInt("SoundID")), SoundKey(row.getText("SoundKey")), SoundName(row.getText("SoundName")),
      SceneID(row.getInt("SceneID")), IsLoop(row.getInt("IsLoop")), IsMusic(row.getFlag("IsMusic")),
      IosFile(row.getText("IosFile")), AndroidFile(row.getText("AndroidFile")),
      MusicFile(row.getText("MusicFile")) {}

std::string Sound::soundFile() const {
    if (MusicFile == "null")
        return {};
    // "a/" and "b" give "a/b.ogg"; no separator is added, so AndroidFile has to bring its own.
    return AndroidFile + MusicFile + ".ogg";
}

#pragma once

#include "Base/Ref.h"
#include "Common/Singleton.h"
#include "Entity/Sound.h"

#include <map>
#include <string>
#include <vector>

// Music and sound effects by sound id, behind the player's sound switch (saved under "IS_SOUND_ON").
// While the switch is off nothing starts. One effect can be remembered so that a looping one stops
// with the switch and resumes, under a new handle, when the switch comes back on.
class SoundManage : public kiv::Singleton<SoundManage, engine::Ref> {
public:
    bool isSoundOn() const { return _soundOn; }
    // The action follows the switch's value before the call: on -> stop the music and the remembered
    // effect; off -> restart the default scene's music and a remembered looping effect. Then saved.
    void setSoundOn(bool on);
    // Which music setSoundOn restarts: 0 the home music (2), any other value the game music (1).
    void setDefaultScene(int scene) { _defaultScene = scene; }

    void playMusic(RES_SOUND_ID id);
    void stopMusic();
    // The effect's handle, 0 when nothing started. With remember the effect becomes the current one
    // (while the switch is off only its id and loop flag are noted); a remembered looping effect is
    // also kept by id, the first handle of an id staying.
    unsigned int playSound(RES_SOUND_ID id, bool remember, bool loop);
    // Stops the current effect (only while the switch is on, clearing it), then every effect.
    void stopSound();
    // Stops the looping effect kept for the id (only while the switch is on), then every effect.
    void stopSound(RES_SOUND_ID id);
    // Stops every looping effect kept by id and forgets them, then every effect.
    void stopAllSound();

    // Load and free the effects of a scene (rows of that SceneID). Music is skipped: its one track
    // streams from the file when it starts.
    void preLoadByScene(int scene);
    void unLoadByScene(int scene);

    float getBackgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);
    float getEffectsVolume() const;
    void setEffectsVolume(float volume);

private:
    friend class kiv::Singleton<SoundManage, engine::Ref>;
    SoundManage();

    // The row of the id, or null with a log line naming the id and the table.
    static const Sound* findSound(RES_SOUND_ID id);
    static std::vector<std::string> effectFilesOf(int scene);

    bool _soundOn;
    unsigned int _effectHandle = 0;
    bool _effectLoop = false;
    RES_SOUND_ID _effectId = 0;
    std::map<RES_SOUND_ID, unsigned int> _loopEffects;
    int _defaultScene = 0;
};

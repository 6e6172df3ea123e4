/*
 * Queues the night-to-day animation when the form is built and then leaves control to the
 * skeleton's listeners. Events inside the animation trigger the sounds, and the completion of the
 * last queued piece resets the saved day and swaps the scene. The form keeps no progress state of
 * its own.
 */
#include "GUI/Screens/NightSceneForm.h"

#include "Data/SaveManage.h"
#include "GUI/Screens/GameScene.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Skeleton/SkeletonNode.h"
#include "Skeleton/TrackEntry.h"
#include "Sound/SoundManage.h"

#include <array>
#include <utility>

namespace {

constexpr int SKELETON_Z = 10;
constexpr float FADE_TO_DAY = 1.0f;

} // namespace

engine::Scene* NightScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (NightSceneForm* form = NightSceneForm::createInst())
        scene->addChild(form);
    return scene;
}

NightSceneForm* NightSceneForm::createInst() {
    return initOrRelease(new NightSceneForm());
}

bool NightSceneForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void NightSceneForm::onExit() {
    Form::onExit();
    KivSDK::getInstance()->hideNativeAd();
}

void NightSceneForm::createUI() {
    SoundManage::getInstance()->stopMusic();
    _layout = LayoutNodes::loadInto(this, LAYOUT_FILE);
    _skeleton = engine::SkeletonNode::createWithFile(SKELETON_FILE, ATLAS_FILE, 1.0f);
    if (!_skeleton)
        return;
    // setAnimation starts track 0 and the two addAnimation calls queue behind it. None of them
    // loops, so the last one reaches its end.
    _skeleton->setAnimation(0, "yewan", false);
    _skeleton->addAnimation(0, "zhouyejiaoti", false, 0);
    engine::TrackEntry* day = _skeleton->addAnimation(0, "baitian", false, 0);
    _skeleton->setPosition(0, 0);
    addChild(_skeleton, SKELETON_Z);
    _skeleton->setEventListener(
        [](engine::TrackEntry*, const engine::SkeletonEvent& event) { playCue(event.name); });
    // The listener sits on the last entry alone, so the end of the earlier two does not start the
    // day.
    if (day)
        day->setCompleteListener([](engine::TrackEntry*) { startNewDay(); });
}

void NightSceneForm::playCue(const std::string& eventName) {
    static constexpr std::array<std::pair<const char*, RES_SOUND_ID>, 3> cues{
        {{"sound01", 33}, {"sound02", 35}, {"sound03", 34}}};
    // An event name outside the table plays nothing.
    for (const auto& [name, sound] : cues)
        if (eventName == name)
            SoundManage::getInstance()->playSound(sound, false, false);
}

void NightSceneForm::clearDayProgress() {
    SaveManage* save = SaveManage::getInstance();
    SaveManage::Batch together;
    save->setBoolSave(SAVE_ID_BOOL_IS_SHOW_BOARD_TODAY, false);
    // Clears each key between the two enumerators, so the room keys must stay contiguous: a key
    // inserted among them would be reset too.
    for (int room = SAVE_ID_MODULE_SALOON_FINISH; room <= SAVE_ID_MODULE_RESTROOM_FINISH; ++room)
        save->setIntSave(static_cast<SAVE_ID>(room), 0);
}

void NightSceneForm::startNewDay() {
    // The progress goes before the game scene is built, so that scene starts from the cleared
    // values.
    clearDayProgress();
    if (GameScene* day = GameScene::scene())
        engine::Director::getInstance()->replaceSceneWithFade(day, FADE_TO_DAY);
}

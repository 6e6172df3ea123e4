/*
 * Locks a finished form under a touch layer of the window's size, sets off particle and sound, and
 * leaves the follow-up to the form's delayed execution.
 */
#include "GUI/Kit/ResultCover.h"

#include "GUI/Form.h"
#include "Scene/Director.h"
#include "Sound/SoundManage.h"
#include "UI/Layout.h"

using namespace engine;

namespace ResultCover {

void show(Form* form, float delay, std::function<void()> then) {
    const Size window = Director::getInstance()->getWinSize();
    ui::Layout* cover = ui::Layout::create();
    cover->setContentSize(window);
    cover->setTouchEnabled(true);
    form->addChild(cover, Z);
    // One below the cover in z order.
    form->addParticleOnNode(PARTICLE, form, Vec2(window.width / 2, window.height / 2), Z - 1);
    SoundManage::getInstance()->playSound(SOUND, false, false);
    form->delayExecute(form, delay, std::move(then));
}

} // namespace ResultCover

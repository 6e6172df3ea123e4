/*
 * Brackets every hit with sound: the base handler runs first, then the effect is started or
 * stopped.
 */
#include "GUI/Item/SawWidget.h"

#include "Sound/SoundManage.h"

namespace {
constexpr int SAWING_SOUND = 101;
}

void SawWidget::onItemHitBegan() {
    ItemWidget::onItemHitBegan();
    SoundManage::getInstance()->playSound(SAWING_SOUND, false, false);
}

void SawWidget::onItemHitEnd() {
    ItemWidget::onItemHitEnd();
    SoundManage::getInstance()->stopSound();
}

/*
 * Gives rubbed targets their visible answer, with the target's own tag, opacity and visibility as
 * the only state. The one-shot reactions test that state first and report whether they ran. The
 * two opacity functions work it out afresh from the tag, so they can be called after every rub.
 */
#include "GUI/Kit/RubReactions.h"

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "GUI/Form.h"
#include "Sound/SoundManage.h"

#include <cstdint>

using namespace engine;

namespace {
constexpr int SOUND_TILE_FALL = 302;
constexpr float FADE_TIME = 0.5f;
} // namespace

namespace RubReaction {

bool fallAway(Form* form, ui::Widget* target) {
    if (!target || target->getOpacity() != 255)
        return false;
    // Fade and fall run together, and Hide waits for both to end.
    target->runAction(Sequence::create(
        {Spawn::create({FadeOut::create(FADE_TIME), MoveBy::create(FADE_TIME, Vec2(0, -200))}),
         Hide::create()}));
    SoundManage::getInstance()->playSound(SOUND_TILE_FALL, false, false);
    form->addParticleOnWidget("effect/tiles/effect_cizhuanhuichen.plist", target);
    form->addParticleOnWidget("effect/tiles/effect_cizhuansuipian.plist", target);
    return true;
}

bool fadeInOnce(ui::Widget* target) {
    if (!target || target->isVisible())
        return false;
    // Showing the target at once is what makes a second call return false.
    target->setVisible(true);
    target->setOpacity(0);
    target->runAction(FadeIn::create(FADE_TIME));
    return true;
}

bool fadeOutWhenOpaque(ui::Widget* target) {
    if (!target || target->getOpacity() != 255)
        return false;
    target->runAction(Sequence::create({FadeOut::create(FADE_TIME), Hide::create()}));
    return true;
}

void opacityFollowsTag(ui::Widget* target, int fullTag) {
    if (!target || fullTag <= 0)
        return;
    // Whole-number division: tag 3 of 8 gives 765 / 8 = 95. A tag above fullTag would not fit the
    // byte below.
    const int opacity = target->getTag() * 255 / fullTag;
    log("tag=%d,  opacity = %d", target->getTag(), opacity);
    target->setOpacity(static_cast<std::uint8_t>(opacity));
    if (target->getTag() <= 0)
        target->setVisible(false);
}

void opacityGrowsWithWork(ui::Widget* target, int fullTag) {
    // The reverse of the fading above: tag 3 of 8 gives 5 * 255 / 8 = 159.
    if (target && fullTag > 0)
        target->setOpacity(static_cast<std::uint8_t>((fullTag - target->getTag()) * 255 / fullTag));
}

std::vector<ui::Widget*> unseenTargets(Node* parent, int work) {
    std::vector<ui::Widget*> targets;
    if (!parent)
        return targets;
    for (Node* child : parent->getChildren())
        if (auto* target = dynamic_cast<ui::Widget*>(child)) {
            target->setTag(work);
            target->setVisible(true);
            // Visible but at opacity 0, because opacityGrowsWithWork changes only the opacity.
            target->setOpacity(0);
            targets.push_back(target);
        }
    return targets;
}

} // namespace RubReaction

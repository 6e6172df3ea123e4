/*
 * Builds one action sequence per slide, with an optional delay and sound, the move and an optional
 * callback, and runs it on the tray itself.
 */
#include "GUI/Kit/TraySlide.h"

#include "Actions/Actions.h"
#include "Common/KivUtils.h"
#include "Sound/SoundManage.h"

#include <vector>

using namespace engine;

namespace {
std::vector<FiniteTimeAction*> opening(const TraySlide::Timing& timing) {
    std::vector<FiniteTimeAction*> steps;
    if (timing.wait > 0)
        steps.push_back(DelayTime::create(timing.wait));
    if (timing.sound > 0)
        steps.push_back(CallFunc::create(
            [sound = timing.sound] { SoundManage::getInstance()->playSound(sound, false, false); }));
    return steps;
}

void run(Node* tray, std::vector<FiniteTimeAction*> steps, std::function<void()> done) {
    if (done)
        steps.push_back(CallFunc::create(std::move(done)));
    tray->runAction(Sequence::create(steps));
}
} // namespace

namespace TraySlide {

void slideIn(Node* tray, const Vec2& station, std::function<void()> arrived, Timing timing) {
    if (!tray)
        return;
    tray->setCascadeOpacityEnabled(false);
    // Recorded before the move starts; once the tray has arrived, its position is the station and
    // the layout's own is gone.
    tray->setTagData(kiv::KivUtils::pointToString(tray->getPosition()));
    std::vector<FiniteTimeAction*> steps = opening(timing);
    steps.push_back(MoveTo::create(timing.move, station));
    run(tray, std::move(steps), std::move(arrived));
}

void slideOut(Node* tray, std::function<void()> gone, Timing timing) {
    if (!tray)
        return;
    std::vector<FiniteTimeAction*> steps = opening(timing);
    // The distance is fixed at the call, from the height the tray has then: at y 120 it moves by
    // -240 and ends at y -120.
    steps.push_back(MoveBy::create(timing.move, Vec2(0, -2 * tray->getPositionY())));
    run(tray, std::move(steps), std::move(gone));
}

} // namespace TraySlide

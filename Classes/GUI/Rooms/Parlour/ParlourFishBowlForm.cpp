/*
 * Repairs the fish bowl as a chain of steps in which the end of one step, reported through a
 * callback or a delay, prepares the next. MiniGameKit keeps the step index, the current tool and
 * the hint targets that onScheduleGuide reads. The bucket made in the second step stays the kit's
 * current widget and is set up anew in the fourth, so the steps depend on their order. Two
 * timelines, one for the bowl and one for the bucket, are started by name through play(). The last
 * step stores the chosen picture under the key that the parlour hub reads.
 */
#include "GUI/Rooms/Parlour/ParlourFishBowlForm.h"
#include "GUI/Screens/WindowForms.h"

#include "Actions/Actions.h"
#include "Base/Log.h"
#include "Common/GTools.h"
#include "Common/KivUtils.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/Kit/ChoiceTray.h"
#include "GUI/Kit/RubReactions.h"
#include "GUI/Kit/TapOnce.h"
#include "GUI/Kit/TraySlide.h"
#include "GUI/Rooms/Parlour/ParlourFish.h"
#include "Scene/Director.h"
#include "Sound/SoundManage.h"
#include "UI/LayoutLoader.h"

using namespace engine;

REGISTER_WINDOW_FORM(WINDOW_ID_PARLOUR_FISH_BOWL, ParlourFishBowlForm)

namespace {
constexpr int GLUE_ITEM = 8;
constexpr int BUCKET_ITEM = 0;
constexpr int SOUND_WATER = 403;
constexpr const char* BUCKET_MARKERS = "Img_Localtion_Bucket_%d";
constexpr float TAP_OFFSET = 300.0f;
constexpr float FILL_TIME = 2.0f;
constexpr float POUR_DELAY = 0.5f;
constexpr float BUCKET_LEAVES = 3.0f;
constexpr float TRAY_DELAY = 3.5f;

float windowWidth() {
    return Director::getInstance()->getWinSize().width;
}
} // namespace

ParlourFishBowlForm::ParlourFishBowlForm() : Form(WINDOW_ID_PARLOUR_FISH_BOWL) {
    hideBanner();
}

ParlourFishBowlForm::~ParlourFishBowlForm() = default;

ParlourFishBowlForm* ParlourFishBowlForm::create() {
    return initOrRelease(new ParlourFishBowlForm());
}

bool ParlourFishBowlForm::init() {
    if (!Form::init())
        return false;
    createUI();
    hideBanner();
    return true;
}

void ParlourFishBowlForm::createUI() {
    _kit = std::make_unique<MiniGameKit>(this, LAYOUT);
    _kit->setHint([this] { onScheduleGuide(); });
    _kit->layout().setZOrder("Panel_Tools", 99);
    _waterTap = _kit->layout().widget("Img_WaterTap", _kit->itemPanel());
    if (_waterTap)
        _waterTap->setVisible(false);
    if (Node* inside = _kit->layout().node("Panel_FishBowl_Deco", _kit->itemPanel()))
        inside->setVisible(false);
    // Null when the file cannot be read (the loader names it); its animations are then skipped.
    _bowlTimeline = ui::LayoutLoader::createTimeline(LAYOUT);
    // Paused on frame 0, so the bowl stands still until play() starts a named animation.
    if (_bowlTimeline && _kit->itemPanel()) {
        _bowlTimeline->gotoFrameAndPause(0);
        _kit->itemPanel()->runAction(_bowlTimeline.get());
    }
    prepareTools1();
}

// A null timeline and an unknown animation name end the same way, with a log line and no change on
// screen; `file` serves only that line.
void ParlourFishBowlForm::play(const RefPtr<ui::Timeline>& timeline, const std::string& file,
                               const std::string& animation, bool loop) {
    if (timeline && timeline->IsAnimationInfoExists(animation))
        timeline->play(animation, loop);
    else
        log("%s: no animation \"%s\"", file.c_str(), animation.c_str());
}

void ParlourFishBowlForm::prepareTools1() {
    _kit->beginStep(0);
    ItemWidget* glue =
        _kit->makeTool(_kit->layout().image("Img_GlueWater", _kit->toolsPanel()), E_ITEM_GLUE, GLUE_ITEM);
    _kit->setCurrentWidget(glue);
    // The hint of step 0 points at these targets. CRACK_WORK goes both here and to the rubbing
    // reaction below, so the two must keep the same value; 255 is also the top of the opacity
    // range.
    _kit->stepTargets() =
        RubReaction::unseenTargets(_kit->layout().node("Img_Crack", _kit->itemPanel()), CRACK_WORK);
    if (!glue)
        return;
    _kit->bindWork(
        glue, [](ui::Widget* crack) { RubReaction::opacityGrowsWithWork(crack, CRACK_WORK); },
        [this, glue] { endGlue(glue); }, true);
    _kit->slideIn(glue, {1.0f, 1.0f});
}

// Ends the glue step, with prepareTools2 handed over as what follows. The cracks fade out over
// half a second on their own and nothing waits for them.
void ParlourFishBowlForm::endGlue(ItemWidget* glue) {
    _kit->endToolStep(
        glue, [this] { prepareTools2(); }, _kit->layout().node("Img_FishBowl", _kit->itemPanel()));
    if (Node* cracks = _kit->layout().node("Img_Crack", _kit->itemPanel()))
        cracks->runAction(FadeOut::create(0.5f));
}

void ParlourFishBowlForm::prepareTools2() {
    _kit->beginStep(1);
    ui::ImageView* placeholder = _kit->layout().image("Img_Bucket", _kit->toolsPanel());
    if (!placeholder)
        return;
    // With cascading off, opacity 0 clears just the placeholder's own picture. The bucket node
    // added to it by loadBucket would otherwise turn invisible as well.
    placeholder->setCascadeOpacityEnabled(false);
    placeholder->setOpacity(0);
    // Fills the placeholder before it becomes a tool. If the bucket layout cannot be loaded,
    // _bucketTimeline stays null and the later play() calls just log.
    loadBucket(placeholder);
    ItemWidget* bucket = _kit->makeTool(placeholder, E_ITEM_NORMAL, BUCKET_ITEM);
    _kit->setCurrentWidget(bucket);
    if (!bucket)
        return;
    bucket->_isRestoreAfterHit = false;
    if (ui::Widget* underTap = _kit->layout().widget("Img_Localtion_Bucket_3", _kit->markerPanel()))
        bucket->setTargetWidget(underTap);
    bucket->_collisionType = 1;
    if (Node* render = bucket->getRender())
        render->setVisible(false);
    // Blocks another drag while the bucket stands under the tap; prepareTools4 enables it again.
    bucket->setOnItemTriggerCallback([](ItemWidget* tool) { tool->setEnabled(false); });
    // Shows the bucket's placeholder again and moves on to the tap after the kit's usual delay.
    bucket->setOnFinishTriggerAnimationCallback([this](ItemWidget* tool) {
        tool->_placeholder->setVisible(true);
        _kit->after(MiniGameKit::NEXT_STEP_DELAY, [this] { prepareTools3(); });
    });
    _kit->slideIn(bucket, {1.0f, 0.5f, 1, 2, BUCKET_MARKERS});

    if (_waterTap) {
        // The tap's place in the layout is read before the tap is moved aside. With a home x of
        // 500 it starts at 800, waits 1 second and is back at 500 after 1.5 seconds.
        const Vec2 home = _waterTap->getPosition();
        _waterTap->setVisible(true);
        _waterTap->setPosition(home + Vec2(TAP_OFFSET, 0));
        _waterTap->runAction(Sequence::create({DelayTime::create(1.0f), MoveTo::create(0.5f, home)}));
    }
}

// Puts the animated bucket in the middle of the placeholder, so that it travels along when the
// placeholder moves. The timeline runs on the loaded node and is kept in a member because the
// filling and the pouring play it later.
void ParlourFishBowlForm::loadBucket(ui::ImageView* placeholder) {
    const ui::LoadedLayout loaded = ui::LayoutLoader::load(BUCKET_LAYOUT);
    if (!loaded.node)
        return;
    const Size size = placeholder->getContentSize();
    loaded.node->setPosition(size.width / 2, size.height / 2);
    placeholder->addChild(loaded.node);
    _bucketTimeline = loaded.timeline;
    loaded.node->runAction(_bucketTimeline.get());
    play(_bucketTimeline, BUCKET_LAYOUT, "aniStand", false);
}

void ParlourFishBowlForm::prepareTools3() {
    _kit->beginStep(2);
    // The tap's own picture goes clear while its children keep their opacity. The node itself
    // stays visible and serves as the tap target below.
    if (_waterTap) {
        _waterTap->setCascadeOpacityEnabled(false);
        _waterTap->setOpacity(0);
    }
    TapOnce::Config config;
    config.node = _waterTap;
    config.sound = SOUND_WATER;
    // The tap starts both timelines together: the water loops on the bowl's one, and the bucket
    // fills once.
    config.tapped = [this] {
        play(_bowlTimeline, LAYOUT, "aniOpenWaterTap", true);
        play(_bucketTimeline, BUCKET_LAYOUT, "aniFillWater", false);
    };
    config.nextDelay = FILL_TIME;
    // Runs after FILL_TIME, 2 seconds. The looping water is ended by playing the closing
    // animation, and step 3 is prepared while the tap still slides off to the right by half the
    // window width.
    config.next = [this] {
        play(_bowlTimeline, LAYOUT, "aniCloseWaterTap", false);
        prepareTools4();
        _waterTap->runAction(
            Sequence::create({MoveBy::create(0.5f, Vec2(windowWidth() / 2, 0)), Hide::create()}));
    };
    _tap = std::make_unique<TapOnce>(*_kit, std::move(config));
    _tap->open();
}

// Reuses the bucket from step two instead of making a new tool. Its enabled state, targets,
// default position and both callbacks are replaced; with the old finish callback left in place,
// the drop over the bowl would lead back to prepareTools3.
void ParlourFishBowlForm::prepareTools4() {
    _kit->beginStep(3);
    ItemWidget* bucket = _kit->currentWidget();
    if (!bucket)
        return;
    bucket->setEnabled(true);
    // Removes the spot under the tap, so that the place over the bowl becomes the target.
    bucket->clearTargets();
    if (ui::Widget* overBowl = _kit->layout().widget("Img_Localtion_Bucket_4", _kit->markerPanel()))
        bucket->setTargetWidget(overBowl);
    // Marker 3 is the spot under the tap where step two put the bucket, so its default position is
    // now the place it is dragged from.
    bucket->setDefaultPosition(_kit->markerPosition(3, BUCKET_MARKERS));
    bucket->_collisionType = 0;
    bucket->setOnItemTriggerCallback([this](ItemWidget* tool) { pour(tool); });
    bucket->setOnFinishTriggerAnimationCallback(
        [](ItemWidget* tool) { tool->_placeholder->setVisible(true); });
    _kit->rearmHint();
}

// Times the pouring from the moment the bucket triggers. Water and sound start at 0.5 seconds; the
// bucket leaves at 3.0 and needs 0.5 to cross one window width, so it is gone at 3.5, just when
// prepareTools5 brings the tray. A change to one of these times has to be matched in the others.
void ParlourFishBowlForm::pour(ItemWidget* bucket) {
    bucket->setEnabled(false);
    _kit->after(POUR_DELAY, [this] {
        play(_bucketTimeline, BUCKET_LAYOUT, "aniDropWater", false);
        play(_bowlTimeline, LAYOUT, "aniFishBowlPourTheWater", false);
        SoundManage::getInstance()->playSound(SOUND_WATER, false, false);
    });
    // The delayed call keeps a plain pointer, so the placeholder must still exist when the delay
    // ends.
    ui::ImageView* placeholder = bucket->_placeholder;
    _kit->after(BUCKET_LEAVES,
                [placeholder] { placeholder->runAction(MoveBy::create(0.5f, Vec2(windowWidth(), 0))); });
    _kit->after(TRAY_DELAY, [this] { prepareTools5(); });
}

// Reveals the panel that createUI hid and fills it. addTo puts the fish at z 0, so the bubbles
// raised to 10 draw in front of it where they share its parent.
void ParlourFishBowlForm::showFishBowlInside() {
    Node* inside = _kit->layout().node("Panel_FishBowl_Deco", _kit->itemPanel());
    if (!inside)
        return;
    inside->setVisible(true);
    ParlourFish::addTo(inside, _kit->layout().node("Img_Fish", inside));
    _kit->layout().setZOrder("Particle_Popo", 10);
    _kit->layout().setZOrder("Particle_Popo_1", 10);
    // Stays hidden at first because no decoration has been picked yet; the tray gets it as its
    // target.
    _treasure = _kit->layout().image("Img_Treasure", inside);
    if (_treasure)
        _treasure->setVisible(false);
}

void ParlourFishBowlForm::prepareTools5() {
    _kit->beginStep(4);
    // Must come before the tray is configured, because it sets _treasure, which is still null
    // until then.
    showFishBowlInside();
    Node* tray = _kit->layout().node("Img_Tools_Deco", _kit->toolsPanel());
    if (!tray)
        return;
    TraySlide::slideIn(tray, _kit->markerPosition(0), [this] {
        // The bucket is no longer the tool in use once the tray has arrived.
        _kit->setCurrentWidget(nullptr);
        _kit->rearmHint();
    });
    ChoiceTray::Config config;
    config.tray = tray;
    config.count = DECORATIONS;
    config.target = _treasure;
    config.pictureOf = [](int id) { return decorationPicture(id); };
    config.finishShown = ChoiceTray::FinishShown::FIRST_LANDING;
    config.cancelGuideOnEveryEvent = true;
    config.parameterKey = TREASURE_PARAMETER;
    // The hub hands the stored value straight to loadTexture, so it has to be a picture path and
    // not a decoration id.
    config.stored = ChoiceTray::Stored::PICTURE;
    config.confirmed = [this] { _kit->showGameResult(); };
    _decorations = std::make_unique<ChoiceTray>(*_kit, std::move(config));
    _decorations->open();
    // Runs from Img_Tools_1 to Img_Tools_6 and notes on each button found the position it has
    // after open(), as text.
    for (int i = 1; i <= DECORATIONS; ++i)
        if (Node* button = _kit->layout().node(RoomLayout::numbered("Img_Tools_%d", i), tray))
            button->setTagData(kiv::KivUtils::pointToString(button->getPosition()));
}

std::string ParlourFishBowlForm::decorationPicture(int id) {
    // A missing row keeps the decoration shown before.
    if (const FishbowlDecoration* decoration = ItemList::getInstance()->getFishbowlDecorationByID(id))
        return decoration->IconBig;
    log("config/FishbowlDecoration.json: no decoration %d; the bowl keeps its picture", id);
    return {};
}

// Steps 1 and 3 share a hint because both drag the bucket. The tray step, index 4, falls to the
// default and gets no hint from here.
void ParlourFishBowlForm::onScheduleGuide() {
    switch (_kit->stepIndex()) {
    case 0:
        _kit->indicatorHint(_kit->stepTargets());
        break;
    case 1:
    case 3:
        _kit->toolHint();
        break;
    case 2:
        if (_tap)
            _tap->showHint();
        break;
    default:
        break;
    }
}

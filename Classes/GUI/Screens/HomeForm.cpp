/*
 * Builds the title screen and leads from it into the game. The scene() factory wraps createInst(),
 * whose init() runs createUI(); there the layout is loaded first, because the later steps look up
 * their nodes in _layout. A node absent from the layout costs just the part that needs it, since
 * the lookups are checked for null. The timed steps hang on the form or on the start button
 * through the delay helpers. The sound and parents' buttons share pressThen(), while the start
 * button has its own handler that ends in a scene change.
 */
#include "GUI/Screens/HomeForm.h"

#include "Actions/Actions.h"
#include "Common/GTools.h"
#include "Entity/ResourceManager.h"
#include "GUI/RoleArmature.h"
#include "GUI/Screens/GameScene.h"
#include "GUI/Screens/WindowForms.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Skeleton/SkeletonNode.h"
#include "Sound/SoundManage.h"

#include <cstdio>

using engine::ui::Widget;

// Ties the factory to the window id, so WindowForms::createScene(WINDOW_ID_HOME) can open this
// screen without its caller knowing the class.
REGISTER_WINDOW_SCENE(WINDOW_ID_HOME, HomeForm::scene)

namespace {

constexpr RES_SOUND_ID HOME_MUSIC = 2;
constexpr RES_SOUND_ID BUTTON_SOUND = 11;
constexpr RES_SOUND_ID HOME_READY_SOUND = 90;
constexpr RES_SOUND_ID LOGO_SOUND = 1000;
constexpr int ROOT_Z = 4;
constexpr int HERO_Z = 30;
constexpr int TOP_Z = 90;
constexpr int START_PARTICLE_Z = 100;
constexpr int HERO_COUNT = 4;
constexpr const char* HOME_SKELETON = "skeleton/home/fengmian.json";
constexpr const char* HOME_ATLAS = "skeleton/home/fengmian.atlas";

} // namespace

// The resource group is loaded here, ahead of init(), so its contents are in place before the
// layout and skeletons are created. The destructor removes the same group.
HomeForm::HomeForm() : Form(WINDOW_ID_HOME) {
    ResourceManager::getInstance()->loadResourceByScene(RESOURCE_GROUP_HOME);
}

HomeForm::~HomeForm() {
    ResourceManager::getInstance()->removeResourceByScene(RESOURCE_GROUP_HOME, true);
    KivSDK::getInstance()->hideOptAD();
}

// A form that fails to initialise still yields a scene, just an empty one, so the caller gets a
// scene to run either way.
engine::Scene* HomeForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (HomeForm* form = createInst())
        scene->addChild(form);
    return scene;
}

HomeForm* HomeForm::createInst() {
    return initOrRelease(new HomeForm());
}

bool HomeForm::init() {
    if (!Form::init())
        return false;
    createUI();
    delayExecute(this, 0.5f, [] { KivSDK::getInstance()->showOnLoadAd(); });
    return true;
}

void HomeForm::createUI() {
    SoundManage::getInstance()->playMusic(HOME_MUSIC);
    _layout = LayoutNodes::loadInto(this, LAYOUT_FILE, ROOT_Z);
    GTools* tools = GTools::getInstance();
    // The gaps in these z values are filled later: clouds at 5 between background and house, the
    // sign at 15 in front of the house, heroes at 30, start button and logo at 90. Panel_Touch at
    // 99 stays above them all.
    for (auto [name, z] : {std::pair{"Img_Bg", 0}, {"Img_House", 10}, {"Img_Hulan", 20}, {"Panel_Touch", 99}})
        tools->setWidgetZOrder(_layout.root(), name, z);
    prepareButtons();
    addBackgroundSkeletons();
    prepareStartButton();
    delayExecute(this, 1.5f, [this] { showLogo(); });
    walkHeroesIn();
    SoundManage::getInstance()->playSound(HOME_READY_SOUND, false, false);
}

void HomeForm::prepareButtons() {
    // Gives back the widget it found, or null when the layout has none, so the result can be
    // stored and tested in one step. The handler travels as a member pointer and is called on this
    // form.
    auto bind = [this](const char* name, void (HomeForm::*handler)(engine::Ref*, Widget::TouchEventType)) {
        Widget* button = _layout.find<Widget>(name);
        if (button)
            button->addTouchEventListener([this, handler](engine::Ref* sender, Widget::TouchEventType type) {
                (this->*handler)(sender, type);
            });
        return button;
    };
    _btnSoundOn = bind("Btn_SoundOn", &HomeForm::onClickSoundOnCallback);
    _btnSoundOff = bind("Btn_SoundOff", &HomeForm::onClickSoundOffCallback);
    refreshSoundButtons();
    if ((_btnParent = bind("Btn_Parent", &HomeForm::onClickToParenetsCallback)))
        _btnParent->setVisible(!KivSDK::getInstance()->isIOS());
    // Hidden and given no listener.
    if ((_btnMoreGame = _layout.find<Widget>("Btn_MoreGame")))
        _btnMoreGame->setVisible(false);
}

void HomeForm::addBackgroundSkeletons() {
    // Both skeletons come from the same file and differ in the animation they loop and in their
    // depth.
    for (auto [animation, z] : {std::pair{"yun", 5}, {"jingshipai", 15}}) {
        engine::SkeletonNode* skeleton =
            engine::SkeletonNode::createWithFile(HOME_SKELETON, HOME_ATLAS, 1.0f);
        if (!skeleton || !_layout.root())
            continue;
        skeleton->setAnimation(0, animation, true);
        skeleton->setPosition(0, 0);
        _layout.root()->addChild(skeleton, z);
    }
}

void HomeForm::prepareStartButton() {
    if (!(_btnStartGame = _layout.find<Widget>("Btn_StartGame")))
        return;
    _btnStartGame->setLocalZOrder(TOP_Z);
    // Scale 0 keeps the button out of sight until the spin below grows it to full size.
    _btnStartGame->setScale(0);
    _btnStartGame->addTouchEventListener(
        [this](engine::Ref*, Widget::TouchEventType type) { onStartTouch(_btnStartGame, type); });
    // Growth and rotation run together for one second. 1800 degrees are five full turns, so the
    // button ends upright. Touch is off during the spin, and the closing CallFunc turns it on
    // again.
    delayExecuteWithNode(_btnStartGame, 2.0f, [](engine::Node* node) {
        auto* button = static_cast<Widget*>(node);
        button->setTouchEnabled(false);
        button->runAction(engine::Sequence::create(
            {engine::Spawn::create(
                 {engine::ScaleTo::create(1.0f, 1.0f), engine::RotateTo::create(1.0f, 1800.0f)}),
             engine::CallFunc::create([button] { button->setTouchEnabled(true); })}));
    });
}

void HomeForm::showLogo() {
    engine::SkeletonNode* logo =
        engine::SkeletonNode::createWithFile("skeleton/logo/logo.json", "skeleton/logo/logo.atlas", 1.0f);
    if (!logo || !_layout.root())
        return;
    // The appearing animation plays once, and the looping one is queued behind it on the same
    // track 0. A second setAnimation would replace the first instead of waiting for it.
    logo->setAnimation(0, "logo_chuxian", false);
    logo->addAnimation(0, "logo_xunhuan", true, 0);
    logo->setPosition(0, 0);
    _layout.root()->addChild(logo, TOP_Z);
    logo->setVisible(true);
    SoundManage::getInstance()->playSound(LOGO_SOUND, false, false);
}

void HomeForm::walkHeroesIn() {
    engine::Node* left = _layout.find("Img_Dot_Left");
    engine::Node* right = _layout.find("Img_Dot_Right");
    for (int i = 0; i < HERO_COUNT; ++i) {
        char dotName[32];
        std::snprintf(dotName, sizeof dotName, "Img_Dot_Hero_%d", i + 1);
        // Heroes 0 and 1 start at the left dot, 2 and 3 at the right. The place names count from
        // 1, so hero 2 walks from the right dot to Img_Dot_Hero_3. If a hero or one of its dots is
        // missing, that hero is skipped and the loop goes on.
        engine::Node* start = i < 2 ? left : right;
        engine::Node* place = _layout.find(dotName);
        RoleArmature* hero = RoleArmature::create(i);
        if (!hero || !start || !place) {
            if (!hero)
                engine::log("HomeForm: no hero of look %d", i);
            continue;
        }
        hero->playStandAnimation();
        _layout.root()->addChild(hero, HERO_Z);
        hero->setPosition(start->getPosition());
        // Half a second of waiting and one of walking bring the heroes to their places after 1.5
        // s, the same delay createUI() gives the logo.
        hero->runAction(engine::Sequence::create(
            {engine::DelayTime::create(0.5f), engine::MoveTo::create(1.0f, place->getPosition())}));
    }
}

// Other touch events, such as a finger dragged off the button, run no action. A sender that is not
// a widget is ignored.
void HomeForm::pressThen(engine::Ref* sender, Widget::TouchEventType type,
                         const std::function<void()>& action) {
    auto* button = dynamic_cast<Widget*>(sender);
    if (!button)
        return;
    if (type == Widget::TouchEventType::BEGAN) {
        SoundManage::getInstance()->playSound(BUTTON_SOUND, false, false);
        ButtonAction(button);
    } else if (type == Widget::TouchEventType::ENDED) {
        button->setScale(1.0f);
        action();
    }
}

void HomeForm::onClickSoundOnCallback(engine::Ref* sender, Widget::TouchEventType type) {
    pressThen(sender, type, [this] {
        // The sound-on button shows the present state, so pressing it switches the sound off; its
        // partner does the reverse.
        SoundManage::getInstance()->setSoundOn(false);
        refreshSoundButtons();
    });
}

void HomeForm::onClickSoundOffCallback(engine::Ref* sender, Widget::TouchEventType type) {
    pressThen(sender, type, [this] {
        SoundManage::getInstance()->setDefaultScene(0);
        SoundManage::getInstance()->setSoundOn(true);
        refreshSoundButtons();
    });
}

void HomeForm::onClickToParenetsCallback(engine::Ref* sender, Widget::TouchEventType type) {
    pressThen(sender, type, [] { KivSDK::getInstance()->showParentsMail(); });
}

// Reads the state back from SoundManage instead of taking it as a parameter, so call it after a
// change. One of the pair is visible at a time.
void HomeForm::refreshSoundButtons() {
    const bool on = SoundManage::getInstance()->isSoundOn();
    if (_btnSoundOn)
        _btnSoundOn->setVisible(on);
    if (_btnSoundOff)
        _btnSoundOff->setVisible(!on);
}

void HomeForm::onStartTouch(Widget* button, Widget::TouchEventType type) {
    if (type == Widget::TouchEventType::BEGAN) {
        ButtonAction(button);
        SoundManage::getInstance()->playSound(BUTTON_SOUND, false, false);
    } else if (type == Widget::TouchEventType::ENDED) {
        // Touch goes off at once, otherwise a second tap during the one-second wait would schedule
        // a second scene change.
        button->setTouchEnabled(false);
        // The particles are a child of the form, not of the layout root, so their z of 100 is
        // compared with the root's 4, and the position is converted to world space first.
        addParticleOnNode("effect/start/effect_start.plist", this,
                          GTools::getInstance()->toWorldPoint(button), START_PARTICLE_Z);
        delayExecute(this, 1.0f, [] {
            if (GameScene* game = GameScene::scene())
                engine::Director::getInstance()->replaceScene(game);
        });
    }
}

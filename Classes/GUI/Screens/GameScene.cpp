/*
 * Swaps the single current form of the house and adjusts menu, hints, banner and music to it. A
 * request through showWinForm clears the old form, records the id and either builds at once or
 * puts up the loading overlay, whose timer later calls finishLoading. _currentForm carries the id
 * across that wait, while _currentFormNode holds whichever of overlay and form is showing. The
 * menu and hint overlays live as long as the scene and are only hidden during loading.
 */
#include "GUI/Screens/GameScene.h"

#include "Actions/Actions.h"
#include "Events/NotificationCenter.h"
#include "GUI/Screens/GameSceneLoadingForm.h"
#include "GUI/Screens/NavMenuForm.h"
#include "GUI/Screens/UIGuideForm.h"
#include "GUI/Screens/WindowForms.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Sound/SoundManage.h"

#include <array>

using namespace engine;

namespace {

constexpr int HIGHEST_WINDOW_ID = 76;
constexpr int HALL_MUSIC = 1;

// KEEP leaves the menu variant of the previous form in place and only hides the more-game icon.
enum class MenuVariant { HALL, GAME, NONE, KEEP };

// What the scene does around a form it has built: the menu variant and whether the banner is hidden.
struct FormPolicy {
    int id;
    MenuVariant menu;
    bool hidesBanner;
};

// The hall, the room-done popup and the rooms' forms; an id not listed gets the game menu and leaves
// the banner alone.
constexpr std::array<FormPolicy, 26> FORM_POLICIES{{
    {5, MenuVariant::HALL, true},   {12, MenuVariant::NONE, true},  {20, MenuVariant::GAME, true},
    {21, MenuVariant::GAME, false}, {22, MenuVariant::GAME, true},  {23, MenuVariant::KEEP, true},
    {30, MenuVariant::GAME, true},  {31, MenuVariant::GAME, true},  {32, MenuVariant::GAME, true},
    {33, MenuVariant::GAME, true},  {40, MenuVariant::GAME, false}, {41, MenuVariant::GAME, true},
    {42, MenuVariant::GAME, false}, {43, MenuVariant::GAME, true},  {50, MenuVariant::GAME, true},
    {51, MenuVariant::GAME, true},  {52, MenuVariant::GAME, true},  {53, MenuVariant::GAME, false},
    {60, MenuVariant::GAME, false}, {61, MenuVariant::GAME, false}, {62, MenuVariant::GAME, false},
    {63, MenuVariant::GAME, true},  {70, MenuVariant::GAME, false}, {71, MenuVariant::GAME, false},
    {72, MenuVariant::GAME, false}, {73, MenuVariant::GAME, false},
}};

FormPolicy policyOf(int id) {
    for (const FormPolicy& policy : FORM_POLICIES)
        if (policy.id == id)
            return policy;
    return {id, MenuVariant::GAME, false};
}

bool isBuiltAtOnce(int id) {
    return id == WINDOW_ID_HALL || id == WINDOW_ID_CELEBRATE;
}

} // namespace

GameScene* GameScene::scene() {
    auto* scene = new GameScene();
    if (!scene->init()) {
        // The scene has not been handed to autorelease yet, so a failed init has to delete it
        // directly.
        delete scene;
        return nullptr;
    }
    if ((scene->_guideForm = UIGuideForm::create()))
        scene->addChild(scene->_guideForm, GUIDE_Z);
    if ((scene->_navForm = NavMenuForm::create()))
        scene->addChild(scene->_navForm, NAV_MENU_Z);
    SoundManage::getInstance()->stopSound();
    // The first hall skips showWinForm and its overlay. Both overlays are created before this
    // point because finishLoading shows them and applies the menu variant to them.
    scene->_currentForm = WINDOW_ID_HALL;
    scene->finishLoading();
    scene->autorelease();
    return scene;
}

GameScene* GameScene::running() {
    Director* director = Director::peekInstance();
    return director ? director->getRunningSceneAs<GameScene>() : nullptr;
}

void GameScene::showWinForm(int id) {
    if (id < 0 || id > HIGHEST_WINDOW_ID)
        return;
    SoundManage::getInstance()->stopSound();
    if (_navForm)
        _navForm->clearPopups();
    // During a wait this node is the loading overlay, and removing it cancels its timer. A second
    // request therefore replaces the first instead of building twice.
    removeCurrentFormNode();
    _currentForm = id;
    if (isBuiltAtOnce(id)) {
        finishLoading();
        return;
    }
    showLoadingOverlay();
}

void GameScene::showLoadingOverlay() {
    if ((_currentFormNode = GameSceneLoadingForm::create()))
        addChild(_currentFormNode, FORM_Z);
    setOverlaysVisible(false);
}

void GameScene::finishLoading() {
    setOverlaysVisible(true);
    // The node removed may be the very overlay whose timer step is making this call. For an id
    // without a form the function stops just after this, with no form and no policy applied.
    removeCurrentFormNode();
    if (!WindowForms::hasForm(_currentForm))
        return;
    Form* form = WindowForms::createForm(_currentForm);
    if (form) {
        _currentFormNode = form;
        addChild(form, FORM_Z);
    }
    // Runs after the form has joined the scene, and also when createForm returned null, which is
    // why the form pointer is tested again inside.
    applyFormPolicy(_currentForm, form);
}

// Looks up the form's row and applies it in turn. For example, id 12 takes the menu away and hides
// the banner, while id 21 gets the game menu and leaves the banner alone.
void GameScene::applyFormPolicy(int id, Form* form) {
    const FormPolicy policy = policyOf(id);
    if (_navForm) {
        switch (policy.menu) {
        case MenuVariant::HALL:
            _navForm->showHallMenu();
            break;
        case MenuVariant::GAME:
            _navForm->showGameMenu();
            break;
        case MenuVariant::NONE:
            _navForm->showNoneMenu();
            break;
        case MenuVariant::KEEP:
            _navForm->hideMoreGameIcon();
            break;
        }
    }
    if (_guideForm)
        _guideForm->autoHideGuide();
    if (id == WINDOW_ID_PARLOUR && form)
        form->showPopAD();
    if (policy.hidesBanner)
        KivSDK::getInstance()->hideBannerAD();
    // Only the hall starts music here; entering another form leaves the current track as it is.
    if (id == WINDOW_ID_HALL)
        SoundManage::getInstance()->playMusic(HALL_MUSIC);
}

void GameScene::removeCurrentFormNode() {
    if (!_currentFormNode)
        return;
    Node* node = _currentFormNode;
    // Cleared before the removal, so code that runs while the node leaves sees no current form
    // rather than one being taken down.
    _currentFormNode = nullptr;
    node->removeFromParentAndCleanup(true);
}

void GameScene::setOverlaysVisible(bool visible) {
    if (_guideForm)
        _guideForm->setVisible(visible);
    if (_navForm)
        _navForm->setVisible(visible);
}

void GameScene::addPopLayer(Node* node, int zOrder) {
    if (node)
        addChild(node, zOrder);
}

void GameScene::delaySendNotification(const std::string& name) {
    _notificationName = name;
    // The wait is an action of the scene itself, so it ends with the scene and nothing is posted
    // after that.
    runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([this] {
                                    NotificationCenter::getInstance()->postNotification(_notificationName);
                                })}));
}

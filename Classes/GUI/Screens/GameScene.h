#pragma once

#include "Scene/Scene.h"

#include <string>

class Form;
class NavMenuForm;
class UIGuideForm;

// The scene in which the house is played: one current form at z 1 (or the loading overlay while a
// switch waits), the hint overlay at z 2 and the menu overlay at z 3; popups of other forms use z 10.
// Forms reach it as the running scene (GameScene::running()). Every change of screen inside the house
// goes through showWinForm. Which form an id builds comes from the table of window ids
// (WindowForms); an id without a form leaves the empty house: overlays only.
class GameScene : public engine::Scene {
public:
    // A new game scene showing the hall; null when the scene cannot be initialised.
    static GameScene* scene();
    // The running scene when it is a game scene, else null.
    static GameScene* running();

    // Negative ids and ids above 76 are ignored; 5 (hall) and 12 (room-done popup) are built at once,
    // every other id after the 3.0 s loading overlay. Only the last request of several is built.
    void showWinForm(int id);
    // Builds the form of the current id, picks the menu variant, the music and the banner request.
    void finishLoading();
    NavMenuForm* getNavForm() const { return _navForm; }
    UIGuideForm* getGuideForm() const { return _guideForm; }
    // The loading overlay while a switch waits, afterwards the built form; null when neither.
    engine::Node* getCurrentFormNode() const { return _currentFormNode; }

    virtual int getCurrentForm() const { return _currentForm; }
    virtual void setCurrentForm(int id) { _currentForm = id; }

    void addPopLayer(engine::Node* node, int zOrder);
    // Posts the named notification 0.1 s later.
    void delaySendNotification(const std::string& name);

    static constexpr int FORM_Z = 1;
    static constexpr int GUIDE_Z = 2;
    static constexpr int NAV_MENU_Z = 3;
    static constexpr int POPUP_Z = 10;

protected:
    GameScene() = default;

private:
    void showLoadingOverlay();
    void removeCurrentFormNode();
    void setOverlaysVisible(bool visible);
    // Menu variant, hints, advertisements and music for the form just built for `id`.
    void applyFormPolicy(int id, Form* form);

    int _currentForm = 5;
    engine::Node* _currentFormNode = nullptr;
    UIGuideForm* _guideForm = nullptr;
    NavMenuForm* _navForm = nullptr;
    std::string _notificationName;
};

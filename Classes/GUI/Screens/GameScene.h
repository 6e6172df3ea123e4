#pragma once

#include "Scene/Scene.h"

#include <string>

class NavMenuForm;
class UIGuideForm;

// The scene in which the house is played: one current form at z 1 (or the loading overlay while a
// switch waits), the hint overlay at z 2 and the menu overlay at z 3; popups of other forms use z 10.
// Forms reach it as the running scene. Every change of screen inside the house goes through
// showWinForm.
class GameScene : public engine::Scene {
public:
    // A new game scene showing the hall; null when the scene cannot be initialised.
    static GameScene* scene();

    // Ids -1 and above 76 are ignored; 5 (hall) and 12 (room-done popup) are built at once, every
    // other id after the 3.0 s loading overlay.
    void showWinForm(int id);
    // Builds the form of the current id, picks the menu variant, the music and the banner request.
    void finishLoading();
    NavMenuForm* getNavForm() const { return _navForm; }
    UIGuideForm* getGuideForm() const { return _guideForm; }

    virtual int getCurrentForm() const { return _currentForm; }
    virtual void setCurrentForm(int id) { _currentForm = id; }

    void addPopLayer(engine::Node* node, int zOrder);
    // Posts the named notification 0.1 s later.
    void delaySendNotification(const std::string& name);

protected:
    GameScene() = default;

private:
    int _currentForm = 5;
    engine::Node* _currentFormNode = nullptr;
    UIGuideForm* _guideForm = nullptr;
    NavMenuForm* _navForm = nullptr;
    std::string _notificationName;
};

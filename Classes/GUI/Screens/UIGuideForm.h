#pragma once

#include "Base/Ref.h"
#include "Events/EventListener.h"
#include "GUI/Form.h"

#include <vector>

// The hint overlay (window 4, z 2 in the game scene): a hand that slides along a path, a click
// marker and an indicator, each an animation of the animation catalogue (1, 2 and 4) looping on its
// own timeline. Points are world points; the overlay stands at the scene origin, so they are also its
// own. While the hand or the click marker is active, the next touch anywhere hides both and still
// goes on to whatever lies under the finger. A missing catalogue entry leaves that marker out (a
// log line names it); its calls then do nothing.
class UIGuideForm : public Form {
public:
    static UIGuideForm* create() { return initOrRelease(new UIGuideForm()); }

    ~UIGuideForm() override;
    bool init() override;
    void onExit() override;

    void showSlideGuide(const engine::Vec2& from, const engine::Vec2& to);
    // The hand follows the points at 400 units a second, rests 1.0 s and starts again, forever.
    void startTrack(const std::vector<engine::Vec2>& points);
    void showClick(const engine::Vec2& point);
    // Does not arm the touch rule.
    void showIndicator(const engine::Vec2& point);
    void hideTrack();
    void hideClick();
    void hideIndicator();
    // Hides the hand; its track keeps running unseen.
    void hideGuide();
    // Hides every marker and stops the hand.
    void autoHideGuide();

    bool isGuideActive() const { return _isGuideActive; }
    engine::Node* getHand() const { return _hand; }
    engine::Node* getClick() const { return _click; }
    engine::Node* getIndicator() const { return _indicator; }

    static constexpr int TRACK_TAG = 1000;
    static constexpr float TRACK_SPEED = 400.0f;
    static constexpr float TRACK_PAUSE = 1.0f;

private:
    UIGuideForm();

    void createUI();
    engine::Node* addMarker(int aniId);
    bool onTouchBegan(engine::Touch* touch);
    void removeTouchListener();
    void stopHand();
    static void showAt(engine::Node* marker, const engine::Vec2& point);

    engine::Node* _layoutRoot = nullptr;
    bool _isGuideActive = false;
    engine::Node* _hand = nullptr;
    engine::Node* _click = nullptr;
    engine::Node* _indicator = nullptr;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _touchListener;
};

/*
 * Runs a small arithmetic puzzle in which the player drags a number onto the answer box. Building
 * the form deals a problem and stores each candidate value in the tag of a list item. A drag that
 * reaches the box copies that tag to the answer text, where it is compared with the expected
 * result. A right answer locks the form, then runs the success action and closes it after a pause;
 * a wrong one leaves the puzzle open. Creating the form does not display it: that takes a separate
 * call to show().
 */
#include "GUI/Screens/PayCheckForm.h"

#include "Common/GTools.h"
#include "Common/KivUtils.h"
#include "Entity/Message.h"
#include "Entity/MessageList.h"
#include "SDK/KivSDK.h"
#include "Scene/Director.h"
#include "Scene/Scene.h"
#include "UI/ImageView.h"
#include "UI/ListView.h"
#include "UI/Text.h"

#include "Platform/Random.h"
#include <algorithm>

using engine::Vec2;
using engine::ui::Widget;

namespace {

constexpr int POP_LAYER_Z = 10;
constexpr int DRAGGED_Z = 2;
constexpr float FLY_HOME_TIME = 0.2f;
constexpr float DROP_LOCK_TIME = 0.5f;
constexpr float CLOSE_AFTER_SOLVED = 1.0f;
constexpr const char* FONT = "fonts/arial.TTF";
constexpr const char* RIGHT_FLAG = "imgs/shop/ui_flag_1.png";
constexpr const char* WRONG_FLAG = "imgs/shop/ui_flag_0.png";
constexpr int TITLE_MESSAGE = 19;
constexpr int TIP_MESSAGE = 20;

std::string messageText(int id) {
    const Message* message = MessageList::getInstance()->getMessageByID(id);
    return message ? message->MessageName : std::string();
}

void setNumber(engine::ui::Text* text, int value) {
    if (text)
        text->setString(std::to_string(value));
}

// The item's centre in world space (items are anchored at their lower-left corner).
Vec2 itemCentre(const Widget* item) {
    // Half the scaled size is added to the corner: an item 100 wide at scale 0.8 has its centre 40
    // to the right. Only the item's own scale is counted, not that of its parents.
    const engine::Size& size = item->getContentSize();
    return GTools::getInstance()->toWorldPoint(item) +
           Vec2(size.width * item->getScaleX() * 0.5f, size.height * item->getScaleY() * 0.5f);
}

} // namespace

PayCheckForm::PayCheckForm() : Form(WINDOW_ID_PAY_CHECK) {
    KivSDK::getInstance()->hideBannerAD();
}

PayCheckForm* PayCheckForm::create(SuccessAction success) {
    auto* form = new PayCheckForm();
    // On failure the reference from new is released here. On success the form is autoreleased, so
    // the caller has to show or retain it before the pool drains.
    if (!form->init(std::move(success))) {
        form->release();
        return nullptr;
    }
    form->autorelease();
    return form;
}

bool PayCheckForm::init(SuccessAction success) {
    if (!Form::init())
        return false;
    _success = std::move(success);
    createUI();
    KivSDK::getInstance()->hideBannerAD();
    return true;
}

void PayCheckForm::show() {
    // Without a running scene the form is attached to nothing. Once attached, the scene's
    // reference keeps it alive.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        scene->addChild(this, POP_LAYER_Z);
}

void PayCheckForm::closeForm(engine::Ref* object) {
    Form::closeForm(object);
    closeFormAction(_layout.root(), true, "Panel_Game", "Panel_Content", nullptr);
}

void PayCheckForm::createUI() {
    _layout = LayoutNodes::loadInto(this, LAYOUT_FILE);
    GTools* tools = GTools::getInstance();
    const engine::Size window = engine::Director::getInstance()->getWinSize();

    if (auto* content = _layout.find("Panel_Content"))
        tools->autoLayoutNode(content, 6, 0);
    if (auto* background = _layout.find("Img_Bg")) {
        const engine::Size& size = background->getContentSize();
        // The check avoids a division by zero. Each axis is stretched separately to fill the
        // window: an image 1000 wide in a window 1500 wide gets scale 1.5, whatever its height
        // needs.
        if (size.width > 0 && size.height > 0) {
            background->setScaleX(window.width / size.width);
            background->setScaleY(window.height / size.height);
        }
    }
    _txtNum1 = _layout.find<engine::ui::Text>("Txt_Num1");
    _txtNum2 = _layout.find<engine::ui::Text>("Txt_Num2");
    _txtNum3 = _layout.find<engine::ui::Text>("Txt_Num3");
    _txtTag1 = _layout.find<engine::ui::Text>("Txt_Tag1");
    if (_txtNum3) {
        // The tag holds the number last dropped, and it is the tag, not the shown text, that the
        // answer check reads.
        _txtNum3->setTag(0);
        _txtNum3->setVisible(false);
    }
    if ((_imgFlag = _layout.find<engine::ui::ImageView>("Img_Flag"))) {
        _imgFlag->ignoreContentAdaptWithSize(true);
        _imgFlag->setOpacity(180);
        _imgFlag->setVisible(false);
    }
    for (auto [name, message] : {std::pair{"Txt_Title", TITLE_MESSAGE}, std::pair{"Txt_Tip", TIP_MESSAGE}})
        if (auto* text = _layout.find<engine::ui::Text>(name)) {
            text->setString(messageText(message));
            text->setFontName(FONT);
        }
    // Must come before randomNums(), which deals the candidates to the items of the list view
    // found here.
    prepareNumberItems();
    if (auto* close = _layout.find<Widget>("Btn_Close")) {
        tools->autoLayoutNode(close, 4, 1, 0);
        close->addClickEventListener([this, close](engine::Ref*) {
            delayEnableWidget(close, 0.5f);
            closeForm(nullptr);
        });
    }
    randomNums();
}

void PayCheckForm::prepareNumberItems() {
    _listView = _layout.find<engine::ui::ListView>("ListView_A");
    for (Widget* item : numberItems()) {
        // The resting place is recorded before a drag can change it.
        item->setTagData(kiv::KivUtils::pointToString(item->getPosition()));
        item->setTouchEnabled(true);
        item->setLocalZOrder(0);
        item->addTouchEventListener(
            [this, item](engine::Ref*, Widget::TouchEventType type) { onNumberTouch(item, type); });
    }
    if (_listView && numberItems().size() != CANDIDATE_COUNT)
        engine::log("%s: \"ListView_A\" holds %zu items, not %d", LAYOUT_FILE, numberItems().size(),
                    CANDIDATE_COUNT);
}

std::vector<Widget*> PayCheckForm::numberItems() const {
    return _listView ? _listView->getItems() : std::vector<Widget*>{};
}

void PayCheckForm::randomNums() {
    GTools* tools = GTools::getInstance();
    _operator = tools->random(0, 2);
    const int c = tools->random(1, 9);
    // For a subtraction the result is drawn first and the first number built from it, so the
    // result can't be negative: c = 3 and a draw of 5 give 8 - 3 = 5. Otherwise the bound 10 - c
    // keeps the sum within 10: c = 4 and a draw of 6 give 4 + 6 = 10.
    if (_operator == 1) {
        _second = c;
        _answer = tools->random(0, 10 - c);
        _first = c + _answer;
    } else {
        _first = c;
        _second = tools->random(0, 10 - c);
        _answer = _first + _second;
    }
    setNumber(_txtNum1, _first);
    setNumber(_txtNum2, _second);
    setNumber(_txtNum3, _answer);
    if (_txtNum3)
        _txtNum3->setVisible(false);
    if (_txtTag1)
        _txtTag1->setString(_operator <= 0 ? "+" : "-");
    randomAnswer();
}

void PayCheckForm::randomAnswer() {
    // The answer goes in first, so it is among the candidates, and the loop adds only values not
    // yet present. CANDIDATE_COUNT must not exceed the number of different values the draw can
    // give, or the loop would never end.
    std::vector<int> candidates{_answer};
    while (candidates.size() < CANDIDATE_COUNT) {
        int value = GTools::getInstance()->random(0, 10);
        if (std::find(candidates.begin(), candidates.end(), value) == candidates.end())
            candidates.push_back(value);
    }
    // Fisher-Yates on the game's shared generator, so a seeded run deals the same numbers.
    for (std::size_t i = candidates.size() - 1; i > 0; --i)
        std::swap(candidates[i], candidates[static_cast<std::size_t>(engine::random()) % (i + 1)]);
    const std::vector<Widget*> items = numberItems();
    for (std::size_t i = 0; i < items.size() && i < candidates.size(); ++i) {
        // The tag carries the value that a drop hands to the answer check; the text only displays
        // it.
        items[i]->setTag(candidates[i]);
        setNumber(_layout.findIn<engine::ui::Text>(items[i], "Txt_Num"), candidates[i]);
    }
}

void PayCheckForm::onNumberTouch(Widget* item, Widget::TouchEventType type) {
    // Once the puzzle is solved, the touches that still arrive during the closing pause are
    // ignored.
    if (_solved)
        return;
    switch (type) {
    case Widget::TouchEventType::BEGAN:
        followFinger(item, item->getTouchBeganPosition());
        item->setLocalZOrder(DRAGGED_Z);
        break;
    case Widget::TouchEventType::MOVED:
        followFinger(item, item->getTouchMovePosition());
        // The test runs on each move, so the number counts as soon as its centre enters the box,
        // without waiting for the finger to lift.
        if (checkCollisionWithAnswer(item))
            dropOnAnswer(item);
        break;
    case Widget::TouchEventType::ENDED:
        sendHome(item);
        break;
    case Widget::TouchEventType::CANCELED:
        break;
    }
}

void PayCheckForm::followFinger(Widget* item, const Vec2& worldPoint) {
    engine::Node* parent = item->getParent();
    if (!parent)
        return;
    const engine::Size& size = item->getContentSize();
    // Items are anchored at the lower-left corner, so half the scaled size is taken off to centre
    // them under the finger: a 100 by 60 item at scale 1 with the finger at (300, 200) goes to
    // (250, 170).
    item->setPosition(parent->convertToNodeSpace(worldPoint) -
                      Vec2(size.width * 0.5f * item->getScaleX(), size.height * 0.5f * item->getScaleY()));
}

void PayCheckForm::sendHome(Widget* item) {
    restoreWidgetPosition(item, FLY_HOME_TIME);
    // On the gate, not the item: a delay on the item would switch its touch back on too early.
    delayExecute(this, FLY_HOME_TIME, [item] { item->setLocalZOrder(0); });
}

bool PayCheckForm::checkCollisionWithAnswer(Widget* item) const {
    engine::Node* box = _layout.find("Panel_Num");
    // Only the item's centre has to lie in the box; overlapping edges are not enough.
    return item && box && GTools::getInstance()->toWorldRect(box).containsPoint(itemCentre(item));
}

void PayCheckForm::dropOnAnswer(Widget* item) {
    if (_txtNum3) {
        setNumber(_txtNum3, item->getTag());
        // Has to be set before checkAnswer(), which compares this tag with the expected result.
        _txtNum3->setTag(item->getTag());
        _txtNum3->setVisible(true);
    }
    // The lock of 0.5 s outlasts the 0.2 s flight home, so the item is back in place before it can
    // be dragged again.
    delayEnableWidget(item, DROP_LOCK_TIME);
    sendHome(item);
    checkAnswer();
}

void PayCheckForm::checkAnswer() {
    // Without the answer text no drop can count as right.
    const bool right = _txtNum3 && _answer == _txtNum3->getTag();
    if (_imgFlag) {
        _imgFlag->setVisible(true);
        _imgFlag->loadTexture(right ? RIGHT_FLAG : WRONG_FLAG);
    }
    if (!right)
        return;
    // Set at once rather than when the form closes, so no further drop in the 1.0 s pause can run
    // the success action a second time.
    _solved = true;
    delayExecute(this, CLOSE_AFTER_SOLVED, [this] {
        // The action is optional and receives the form before closing begins.
        if (_success)
            _success(this);
        closeForm(nullptr);
    });
}

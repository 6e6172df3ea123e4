#pragma once

#include "GUI/Form.h"
#include "GUI/LayoutNodes.h"

#include <functional>
#include <vector>

#include "UI/Widget.h"

namespace engine::ui {
class ImageView;
class ListView;
class Text;
} // namespace engine::ui

// The parents' gate: a sum with a result of 0 to 9, solved by dragging the right one of five
// distinct numbers onto the answer box. Tries are unlimited and the sum stays until it is solved;
// then the success action runs (given the gate) and the gate closes 1.0 s later. Its close button
// closes it without the action; the back key does nothing to it. Added to the running scene at z 10.
class PayCheckForm : public Form {
public:
    using SuccessAction = std::function<void(engine::Ref* gate)>;

    // Null when the initialisation fails.
    static PayCheckForm* create(SuccessAction success);

    using Form::init;
    bool init(SuccessAction success);
    void show();
    void closeForm(engine::Ref* object) override;

    void randomNums();
    void randomAnswer();
    // The item's centre lies in the answer box.
    bool checkCollisionWithAnswer(engine::ui::Widget* item) const;
    void checkAnswer();

    bool isSolved() const { return _solved; }
    int getAnswer() const { return _answer; }

    static constexpr const char* LAYOUT_FILE = "ui/UI_PayCheck.csb";
    static constexpr int CANDIDATE_COUNT = 5;

private:
    PayCheckForm();

    void createUI();
    void prepareNumberItems();
    void onNumberTouch(engine::ui::Widget* item, engine::ui::Widget::TouchEventType type);
    void followFinger(engine::ui::Widget* item, const engine::Vec2& worldPoint);
    void sendHome(engine::ui::Widget* item);
    void dropOnAnswer(engine::ui::Widget* item);
    std::vector<engine::ui::Widget*> numberItems() const;

    LayoutNodes _layout;
    engine::ui::Text* _txtNum1 = nullptr;
    engine::ui::Text* _txtNum2 = nullptr;
    engine::ui::Text* _txtNum3 = nullptr;
    engine::ui::Text* _txtTag1 = nullptr;
    engine::ui::ListView* _listView = nullptr;
    engine::ui::ImageView* _imgFlag = nullptr;
    bool _solved = false;
    int _first = 0;
    int _second = 0;
    int _answer = 0;
    int _operator = 0;
    SuccessAction _success;
};

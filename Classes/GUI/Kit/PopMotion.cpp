/*
 * Brings a popup board in and out by pairing the form's show and close actions with an optional
 * move of the board. Both directions take their outside point from one helper, which answers in
 * the space of the board's parent.
 */
#include "GUI/Kit/PopMotion.h"

#include "Actions/Actions.h"
#include "Common/GTools.h"
#include "GUI/Form.h"
#include "Scene/Director.h"

using namespace engine;

PopMotion::PopMotion(Form* form, Node* panel, Node* board, Path path)
    : _form(form), _panel(panel), _board(board), _path(path) {}

void PopMotion::open() {
    if (!_panel)
        return;
    _panel->setVisible(true);
    if (!_board)
        return;
    if (_path.entrance != Origin::NONE) {
        // Home has to be read before the board jumps to its starting point, as it is where the
        // move ends.
        const Vec2 home = _board->getPosition();
        _board->setPosition(point(_path.entrance));
        _board->runAction(MoveTo::create(TRAVEL_TIME, home));
    }
    _form->showFormAction(_panel, _panel->getName(), _board->getName(), 1.0f);
}

void PopMotion::close(std::function<void()> closed) {
    if (!_panel || !_board) {
        if (closed)
            closed();
        return;
    }
    _form->closeFormAction(_panel, false, _panel->getName(), _board->getName(),
                           [closed = std::move(closed)](Node*) {
                               if (closed)
                                   closed();
                           });
    if (_path.exit != Origin::NONE)
        _board->runAction(MoveTo::create(TRAVEL_TIME, point(_path.exit)));
}

Vec2 PopMotion::point(Origin origin) const {
    if (origin == Origin::WINDOW_CENTRE) {
        const Size window = Director::getInstance()->getWinSize();
        return Vec2(window.width / 2, window.height / 2);
    }
    // Without a node the board's own position is returned, so the move leads nowhere.
    if (!_path.node)
        return _board->getPosition();
    const Vec2 world = GTools::getInstance()->toWorldPoint(_path.node);
    const Node* parent = _board->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

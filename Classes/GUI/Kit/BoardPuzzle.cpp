/*
 * Runs one popup puzzle from opening to close. open() fills _slots and _pieces side by side; each
 * drop on a slot then comes back through onPiecePlaced, which finishes the piece, may release the
 * held-back one, and either re-arms the hint or schedules the close. The callbacks capture this,
 * so the puzzle must outlive its pieces and the pending close.
 */
#include "GUI/Kit/BoardPuzzle.h"

using namespace engine;

BoardPuzzle::BoardPuzzle(MiniGameKit& kit, Config config) : _kit(kit), _config(std::move(config)) {}

void BoardPuzzle::open() {
    const RoomLayout& layout = _kit.layout();
    Node* panel = layout.node(_config.panelName);
    if (!panel) {
        if (_config.done)
            _config.done();
        return;
    }
    // popBack without popFrom has no part to return to, so both ends are then NONE.
    const PopMotion::Origin fromPart = _config.popFrom ? PopMotion::Origin::NODE : PopMotion::Origin::NONE;
    const PopMotion::Origin backIntoPart = _config.popBack ? fromPart : PopMotion::Origin::NONE;
    _pop = std::make_unique<PopMotion>(_kit.form(), panel, layout.node(_config.boardName, panel),
                                       PopMotion::Path{fromPart, backIntoPart, _config.popFrom});
    _pop->open();

    for (int number = 1; number <= _config.count; ++number) {
        // Numbers start at 1, so a heldBack of 0 matches no piece.
        const bool waits = number == _config.heldBack;
        ui::Widget* slot = layout.widget(RoomLayout::numbered(_config.slotPattern, number), panel);
        if (slot) {
            slot->setTag(_config.slotTagIsNumber ? number : 1);
            slot->setVisible(!waits);
            _kit.stepTargets().push_back(slot);
        }
        ui::ImageView* image = layout.image(RoomLayout::numbered(_config.piecePattern, number), panel);
        ItemWidget* piece = _kit.makeTool(image, E_ITEM_NORMAL, 0);
        if (piece) {
            if (slot)
                piece->setTargetWidget(slot);
            piece->_collisionType = 1;
            piece->setOnItemTriggerCallback([this](ItemWidget* placed) { onPiecePlaced(placed); });
            piece->setEnabled(!waits);
            image->setVisible(!waits);
            _kit.stepTools().push_back(piece);
        }
        // Pushed even when null: releaseHeldBack() finds a piece and its slot under the same
        // index.
        _slots.push_back(slot);
        _pieces.push_back(piece);
    }
    _kit.rearmHint();
}

void BoardPuzzle::onPiecePlaced(ItemWidget* piece) {
    MiniGameKit::finishTool(piece);
    piece->_placeholder->setVisible(false);
    if (_config.placed)
        _config.placed(piece, piece->getCollideTarget());
    // Released before the check below: with three pieces and heldBack 3, the second placement
    // shows piece 3, which is unfinished, so the board stays open.
    releaseHeldBack();
    if (!allPlaced()) {
        _kit.rearmHint();
        return;
    }
    if (_config.starWhenDone)
        _kit.starAtCentre();
    _kit.after(CLOSE_DELAY, [this] {
        _pop->close([this] {
            // Cleared before done, which may begin a step that fills the same kit lists; clearing
            // afterwards would empty them.
            forgetBoard();
            if (_config.done)
                _config.done();
        });
    });
}

void BoardPuzzle::forgetBoard() {
    _pieces.clear();
    _slots.clear();
    _kit.stepTools().clear();
    _kit.stepTargets().clear();
}

void BoardPuzzle::releaseHeldBack() {
    if (_config.heldBack < 1 || _config.heldBack > static_cast<int>(_pieces.size()))
        return;
    const std::size_t held = static_cast<std::size_t>(_config.heldBack - 1);
    ItemWidget* piece = _pieces[held];
    // A visible placeholder means the piece is already out, so later placements don't release it
    // again.
    if (!piece || piece->_isFinished || piece->_placeholder->isVisible())
        return;
    for (std::size_t i = 0; i < _pieces.size(); ++i)
        if (i != held && _pieces[i] && !_pieces[i]->_isFinished)
            return;
    if (_slots[held])
        _slots[held]->setVisible(true);
    piece->setEnabled(true);
    piece->_placeholder->setVisible(true);
}

// Pieces missing from the layout count as placed, so they can't keep the board open.
bool BoardPuzzle::allPlaced() const {
    for (const ItemWidget* piece : _pieces)
        if (piece && !piece->_isFinished)
            return false;
    return true;
}

std::vector<ItemWidget*> BoardPuzzle::piecesInPlay() const {
    std::vector<ItemWidget*> left;
    // The isEnabled() test leaves out a held-back piece that is still waiting, so the hint never
    // points at something hidden.
    for (ItemWidget* piece : _pieces)
        if (piece && !piece->_isFinished && piece->isEnabled())
            left.push_back(piece);
    return left;
}

void BoardPuzzle::showHint() const {
    if (ItemWidget* piece = MiniGameKit::pick(piecesInPlay()))
        _kit.slideHint(piece->_placeholder, piece->getTargetWidget());
}

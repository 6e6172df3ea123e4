/*
 * Lets the player colour a part by dragging buckets over it. Touches on the buckets enter through
 * one handler, which splits a drag into picking up, painting and putting down. Picking up sets
 * _chosenIndex and redraws the brush, each move stamps that brush into _canvas, and letting go
 * measures how much of the canvas is covered. Enough paint sets _painted, which shuts the handler
 * for good, and the tray's way out leads to finish. open has to run first, since it fills _buckets
 * and builds _canvas.
 */
#include "GUI/Kit/PaintStep.h"

#include "Base/Log.h"
#include "Common/GTools.h"
#include "Common/KivUtils.h"
#include "Entity/PaintColor.h"
#include "Entity/Player.h"
#include "GUI/Form.h"
#include "GUI/Kit/TraySlide.h"
#include "Render/Image.h"
#include "Render/ProgramCache.h"
#include "Render/Texture.h"
#include "Scene/ClippingNode.h"
#include "Scene/Sprite.h"
#include "Sound/SoundManage.h"

#include <string>

using namespace engine;

namespace {
// Divides each colour byte by 255 to get channels from 0 to 1, so 51 becomes 0.2. An index outside
// PAINT_COLORS is logged and gives opaque white.
Color4F bucketColour(int index) {
    if (index < 0 || index >= static_cast<int>(PAINT_COLORS.size())) {
        log("PaintStep: no paint colour %d", index);
        return Color4F(1, 1, 1, 1);
    }
    const Color3B& colour = PAINT_COLORS[static_cast<std::size_t>(index)];
    return Color4F(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f);
}

void playIfAny(int sound) {
    if (sound > 0)
        SoundManage::getInstance()->playSound(sound, false, false);
}
} // namespace

// The kit is held by reference and the touch and tray callbacks capture `this`, so the kit must
// outlive the step, and the step must stay alive and in place while they can still run.
PaintStep::PaintStep(MiniGameKit& kit, Config config) : _kit(kit), _config(std::move(config)) {}

void PaintStep::open() {
    TraySlide::slideIn(_config.tray, _kit.markerPosition(3), [this] {
        _kit.setCurrentWidget(nullptr);
        _kit.rearmHint();
    });
    for (int i = 1; i <= _config.buckets; ++i) {
        ui::Widget* bucket =
            _kit.layout().widget(RoomLayout::numbered(_config.bucketPattern, i), _config.tray);
        if (!bucket)
            continue;
        // Names count from 1 and tags from 0: "Img_Paint_1" gets tag 0, which pickUp uses as the
        // index into PAINT_COLORS.
        bucket->setTag(i - 1);
        bucket->setTouchEnabled(true);
        bucket->addTouchEventListener([this](Ref* sender, ui::Widget::TouchEventType type) {
            onTouchPaintToolsCallback(sender, type);
        });
        // The home position is stored as text before a drag can move the bucket; putDown reads it
        // back once the part is painted.
        bucket->setTagData(kiv::KivUtils::pointToString(bucket->getPosition()));
        _buckets.push_back(bucket);
    }
    buildCanvas();
}

void PaintStep::buildCanvas() {
    ui::ImageView* part = _config.part;
    if (!part)
        return;
    const std::string picture = _config.picture.empty() ? part->getRenderFile() : _config.picture;
    Sprite* sizing = Sprite::create(picture);
    // The part's size also steps in when no sprite could be made from the picture.
    const Size size = _config.sizeFromPart || !sizing ? part->getContentSize() : sizing->getContentSize();
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    // The casts cut off fractions, so a side shorter than one pixel counts as none. _canvas then
    // stays null, which the painting and measuring methods test for.
    if (width <= 0 || height <= 0) {
        log("PaintStep: \"%s\" has no size to paint on", picture.c_str());
        return;
    }
    _canvas = RenderTexture::create(width, height);
    // The canvas has to start at alpha 0 everywhere, because coverage takes every other alpha for
    // paint.
    _canvas->beginWithClear(0, 0, 0, 0);
    _canvas->end();
    _canvas->getSprite()->getTexture()->setAntiAliasTexParameters();

    ClippingNode* clip = ClippingNode::create(Sprite::create(picture));
    clip->setAlphaThreshold(0);
    clip->addChild(_canvas.get());
    // Half the part's size puts the clip in its middle: a part of 200 by 100 gives (100, 50).
    const Size partSize = part->getContentSize();
    clip->setPosition(partSize.width / 2, partSize.height / 2);
    part->addChild(clip);
}

void PaintStep::onTouchPaintToolsCallback(Ref* sender, ui::Widget::TouchEventType type) {
    auto* bucket = dynamic_cast<ui::Widget*>(sender);
    if (!bucket || _painted)
        return;
    switch (type) {
    case ui::Widget::TouchEventType::BEGAN:
        pickUp(bucket);
        break;
    case ui::Widget::TouchEventType::MOVED:
        paintFrom(bucket);
        break;
    // A cancelled touch ends like a normal release; otherwise the tray and the other buckets would
    // stay at opacity 0.
    case ui::Widget::TouchEventType::ENDED:
    case ui::Widget::TouchEventType::CANCELED:
        putDown(bucket);
        break;
    }
}

void PaintStep::pickUp(ui::Widget* bucket) {
    bucket->setPosition(bucket->getParent()->convertToNodeSpace(bucket->getTouchBeganPosition()));
    _chosenIndex = bucket->getTag();
    // One brush serves all buckets. It is cleared and redrawn at its own origin on each pick-up,
    // so setting its position later places the centre of the disc.
    if (!_brush) {
        _brush = DrawNode::create();
        _brush->setLineWidth(2);
    }
    _brush->clear();
    _brush->drawSolidCircle(Vec2(), BRUSH_RADIUS, 0, 50, bucketColour(_chosenIndex));
    showOthers(bucket, false);
    // Reads _chosenIndex, so it has to follow the assignment above. The colour is one uniform for
    // the whole canvas, so discs from earlier buckets change with it.
    colour(0);
    playIfAny(_config.pickUpSound);
}

void PaintStep::paintFrom(ui::Widget* bucket) {
    bucket->setPosition(bucket->getParent()->convertToNodeSpace(bucket->getTouchMovePosition()));
    Node* tip = bucket->getChildByName("Img_Paint_Dot");
    if (!_canvas || !_brush)
        return;
    // A bucket without a tip node paints from under the finger instead.
    const Vec2 world = tip ? GTools::getInstance()->toWorldPoint(tip) : bucket->getTouchMovePosition();
    _brush->setPosition(_canvas->getSprite()->convertToNodeSpace(world));
    // Plain begin, unlike the clearing one in buildCanvas, keeps the discs of earlier moves, so
    // paint adds up over several drags.
    _canvas->begin();
    _canvas->draw(_brush.get());
    _canvas->end();
}

void PaintStep::putDown(ui::Widget* bucket) {
    bucket->setPosition(bucket->getParent()->convertToNodeSpace(bucket->getTouchEndPosition()));
    _kit.form()->restoreAndDisableWidget(bucket, 0, 0);
    playIfAny(_config.putDownSound);
    if (_canvas)
        _canvas->getSprite()->getTexture()->setAntiAliasTexParameters();
    showOthers(nullptr, true);
    if (!checkPaintColor())
        return;
    // Painted: the buckets leave with the tray and take no second release.
    _painted = true;
    for (ui::Widget* each : _buckets) {
        // A running action could move the bucket away again after its home position is set.
        each->stopAllActions();
        each->setPosition(kiv::KivUtils::toPoint(each->getTagData()));
        each->setTouchEnabled(false);
    }
    TraySlide::slideOut(_config.tray, [this] { finish(); }, {0.0f, 0.5f, 25});
}

// Works through opacity and leaves visibility alone. `held` is the bucket to pass over; null, as
// on release, reaches every bucket.
void PaintStep::showOthers(ui::Widget* held, bool show) {
    const int opacity = show ? 255 : 0;
    if (_config.tray)
        _config.tray->setOpacity(opacity);
    for (ui::Widget* bucket : _buckets)
        if (bucket != held)
            bucket->setOpacity(opacity);
}

void PaintStep::colour(int isFill) {
    if (!_canvas)
        return;
    // The program state is made on first use and then kept. If the program is missing, nothing is
    // stored, and the next call tries again.
    if (!_programState) {
        GLProgram* program = ProgramCache::getInstance().getProgram(SHADER);
        if (!program)
            return;
        _programState = GLProgramState::create(program);
        _canvas->getSprite()->setGLProgramState(_programState.get());
    }
    _programState->setUniformInt("isFill", isFill);
    _programState->setUniformVec4("color", bucketColour(_chosenIndex));
}

// Runs as the callback of the tray's slide out. The index is stored before `finished` is called,
// so whatever follows can already read it; the third bucket is stored as "2".
void PaintStep::finish() {
    colour(1);
    Player::getInstance()->addParameter(_config.parameterKey, std::to_string(_chosenIndex));
    if (_config.finished)
        _config.finished();
}

double PaintStep::coverage() const {
    if (!_canvas)
        return 0;
    RefPtr<Image> image(_canvas->newImage());
    if (!image)
        return 0;
    const int width = image->getWidth(), height = image->getHeight();
    if (width <= 0 || height <= 0)
        return 0;
    long painted = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            painted += image->getPixel(x, y).a != 0 ? 1 : 0;
    // With 1500 painted pixels on a canvas of 100 by 50, this gives 1500 / 5000 = 0.3.
    return static_cast<float>(painted) / static_cast<float>(width * height);
}

bool PaintStep::checkPaintColor() const {
    // Both sides come from float values, so a share of exactly 0.3 against a threshold of 0.3f is
    // equal and not yet enough.
    return coverage() > static_cast<double>(_config.threshold);
}

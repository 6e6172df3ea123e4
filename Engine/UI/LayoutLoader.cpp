/*
 * Turns the text of a layout file into a node tree, a timeline, or both. The text is parsed into a
 * LayoutData first; build then walks it from the root down, where makeKind creates each node with
 * what its kind needs, applyNode sets the properties common to all kinds, and the children are
 * built and attached last. Every node comes out of makeNode, which is what lets build store the
 * file name and id on it. The timeline is moved out of the same parsed data, so one parse serves
 * both results.
 */
#include "UI/LayoutLoader.h"

#include "Base/Log.h"
#include "Effects/ParticleSystem.h"
#include "Platform/FileUtils.h"
#include "Skeleton/SkeletonNode.h"
#include "UI/Button.h"
#include "UI/ImageView.h"
#include "UI/LayoutData.h"
#include "UI/LayoutNodeId.h"
#include "UI/ListView.h"
#include "UI/Text.h"
#include "UI/TextAtlas.h"
#include "UI/Timeline.h"

#include <memory>

namespace engine::ui {

namespace {

// Makes a node of the given kind carrying its layout identity; the creator's reference goes to the
// autorelease pool as with create().
template <typename Kind, typename Init> Node* makeNode(Init init) {
    // LayoutNode derives from the kind, so it can reach protected constructors such as Text's.
    auto* node = new LayoutNode<Kind>();
    // A failed init gives back the creator's reference at once; the node never reaches the
    // autorelease pool and the caller sees null.
    if (!init(*node)) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

// For kinds that need nothing from the file while they are initialised.
template <typename Kind> Node* makeNode() {
    return makeNode<Kind>([](Kind& node) { return node.init(); });
}

// The fields are optionals, so the tests ask whether the file wrote a value, not whether it is
// true: a written false is applied, and an absent field leaves the widget as it was.
void applyWidget(Widget& widget, const LayoutNodeData& data) {
    if (data.touch)
        widget.setTouchEnabled(*data.touch);
    if (data.swallow)
        widget.setSwallowTouches(*data.swallow);
}

// Overwrites only the fields the file wrote. Callers pass in the widget's current properties, so
// the rest keep the widget's own values.
void applyFont(const LayoutNodeData& data, TextProperties& properties) {
    if (data.text)
        properties.text = *data.text;
    if (data.font)
        properties.fontName = *data.font;
    if (data.fontSize)
        properties.fontSize = *data.fontSize;
    if (data.textColor)
        properties.color = *data.textColor;
}

void applyPanel(Layout& panel, const LayoutNodeData& data) {
    if (data.clip)
        panel.setClippingEnabled(*data.clip);
    // A written colour also switches the panel to a solid background; an opacity without a colour
    // leaves the background type alone.
    if (data.background) {
        panel.setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        panel.setBackGroundColor(*data.background);
    }
    if (data.backgroundOpacity)
        panel.setBackGroundColorOpacity(*data.backgroundOpacity);
}

// Pictures size their placeholders by the node's size, so the size goes first; a written size
// stays (the picture is stretched to it).
void applyPictureSize(Widget& widget, const LayoutNodeData& data) {
    if (!data.size)
        return;
    // Adapting to the content goes off before the size is set, so that the picture loaded next
    // does not replace the written size.
    widget.ignoreContentAdaptWithSize(false);
    widget.setContentSize(*data.size);
}

Node* makeImage(const LayoutNodeData& data) {
    return makeNode<ImageView>([&](ImageView& image) {
        if (!image.init())
            return false;
        // applyNode sets the name again later; it is set here so that the widget already has it
        // while its picture loads.
        image.setName(data.name);
        applyPictureSize(image, data);
        // An image without a picture name is still a valid node; it is made without a load.
        if (!data.picture.empty())
            image.loadTexture(data.picture, data.pictureType);
        return true;
    });
}

Node* makeButton(const LayoutNodeData& data) {
    return makeNode<Button>([&](Button& button) {
        if (!button.init())
            return false;
        button.setName(data.name);
        applyPictureSize(button, data);
        button.loadTextures(data.picture, data.pressed, data.disabled, data.pictureType);
        // Read, change, write back: a file that gives only a font size of 30 writes the button's
        // own text, font and colour back unchanged.
        TextProperties title = button.getTitleProperties();
        applyFont(data, title);
        button.setTitleText(title.text);
        button.setTitleFontName(title.fontName);
        button.setTitleFontSize(title.fontSize);
        button.setTitleColor(title.color);
        return true;
    });
}

Node* makeText(const LayoutNodeData& data) {
    return makeNode<Text>([&](Text& text) {
        if (!text.init())
            return false;
        TextProperties properties = text.getTextProperties();
        applyFont(data, properties);
        text.setString(properties.text);
        text.setFontName(properties.fontName);
        text.setFontSize(properties.fontSize);
        text.setTextColor(properties.color);
        if (data.hAlign)
            text.setTextHorizontalAlignment(*data.hAlign);
        if (data.vAlign)
            text.setTextVerticalAlignment(*data.vAlign);
        // This sets the content size too, but applyNode runs later and a written size replaces it:
        // area 200 x 50 with size 300 x 60 wraps by the first and aligns inside the second.
        if (data.area)
            text.setTextAreaSize(*data.area);
        return true;
    });
}

Node* makeTextAtlas(const LayoutNodeData& data) {
    return makeNode<TextAtlas>([&](TextAtlas& atlas) {
        if (!atlas.init())
            return false;
        // The cell sizes and the text give the content size here; a size written in the file
        // replaces it in applyNode.
        atlas.setProperty(data.text.value_or(""), data.charMap, data.itemWidth, data.itemHeight,
                          data.startChar);
        return true;
    });
}

// Serves both Layout and ListView; a list view ignores the clip value because it overrides
// setClippingEnabled with an empty body.
template <typename Kind> Node* makePanel(const LayoutNodeData& data) {
    return makeNode<Kind>([&](Kind& panel) {
        if (!panel.init())
            return false;
        applyPanel(panel, data);
        return true;
    });
}

Node* makeSkeleton(const LayoutNodeData& data) {
    return makeNode<SkeletonNode>([&](SkeletonNode& skeleton) {
        // Without its skeleton the node is not made at all, and build leaves it out of the tree.
        if (!skeleton.initWithFile(data.file, data.atlas))
            return false;
        if (!data.skin.empty())
            skeleton.setSkin(data.skin);
        if (!data.animation.empty())
            skeleton.setAnimation(0, data.animation, data.loop);
        return true;
    });
}

// Null means that the kind's init failed, or that the value is none of the listed kinds.
Node* makeKind(const LayoutNodeData& data) {
    switch (data.kind) {
    case LayoutNodeKind::NODE:
        return makeNode<Node>();
    case LayoutNodeKind::PANEL:
        return makePanel<Layout>(data);
    case LayoutNodeKind::IMAGE:
        return makeImage(data);
    case LayoutNodeKind::BUTTON:
        return makeButton(data);
    case LayoutNodeKind::TEXT:
        return makeText(data);
    case LayoutNodeKind::TEXT_ATLAS:
        return makeTextAtlas(data);
    case LayoutNodeKind::LIST_VIEW:
        return makePanel<ListView>(data);
    case LayoutNodeKind::PARTICLE:
        return makeNode<ParticleSystem>(
            [&](ParticleSystem& particles) { return particles.initWithFile(data.file); });
    case LayoutNodeKind::SKELETON:
        return makeSkeleton(data);
    }
    return nullptr;
}

// Runs after the kind's own setup, so values written in the file win over those set during
// creation. Absent fields keep what the node has.
void applyNode(Node& node, const LayoutNodeData& data) {
    node.setName(data.name);
    if (data.tag)
        node.setTag(*data.tag);
    if (data.anchor)
        node.setAnchorPoint(*data.anchor);
    if (data.size)
        node.setContentSize(*data.size);
    if (data.position)
        node.setPosition(*data.position);
    if (data.scale)
        node.setScale(data.scale->x, data.scale->y);
    if (data.rotation)
        node.setRotation(*data.rotation);
    if (data.visible)
        node.setVisible(*data.visible);
    if (data.opacity)
        node.setOpacity(*data.opacity);
    if (data.color)
        node.setColor(*data.color);
    if (data.cascadeOpacity)
        node.setCascadeOpacityEnabled(*data.cascadeOpacity);
    if (data.cascadeColor)
        node.setCascadeColorEnabled(*data.cascadeColor);
    if (data.z)
        node.setLocalZOrder(*data.z);
    // Touch settings exist only on widgets; plain nodes, particles and skeletons that are not
    // widgets skip them.
    if (auto* widget = dynamic_cast<Widget*>(&node))
        applyWidget(*widget, data);
}

// A node that cannot be made is dropped with everything below it, while its siblings are still
// built. Only a failing root makes the whole result null.
Node* build(const LayoutNodeData& data, const std::shared_ptr<const std::string>& fileName) {
    Node* node = makeKind(data);
    if (!node)
        return nullptr;
    applyNode(*node, data);
    // Id 0 means no identity, as in LayoutNodeId::of. The reference cast would throw on a node
    // that is not a LayoutNode, so makeKind must create each kind through makeNode.
    if (data.id != 0)
        dynamic_cast<LayoutNodeId&>(*node).setLayoutNodeId(fileName, data.id);
    for (const LayoutNodeData& childData : data.children) {
        // A list view takes its widget children as items, in file order.
        if (Node* child = build(childData, fileName))
            node->addChild(child);
    }
    return node;
}

// The one place where a parse fault is logged, so each call that fails on broken text writes one
// line.
std::optional<LayoutData> parseLogged(const std::string& text, const std::string& fileName) {
    std::string error;
    std::optional<LayoutData> layout = LayoutData::parse(text, fileName, &error);
    if (!layout)
        log("LayoutLoader: %s", error.c_str());
    return layout;
}

// All nodes of the tree share this one copy of the file name.
Node* buildTree(const LayoutData& layout, const std::string& fileName) {
    return build(layout.root, std::make_shared<const std::string>(fileName));
}

// Moves the timeline out of `layout`, so call it at most once for each parsed layout. The root is
// left untouched.
Timeline* buildTimeline(LayoutData& layout, const std::string& fileName) {
    return Timeline::create(std::make_shared<const TimelineData>(std::move(layout.timeline)),
                            std::make_shared<const std::string>(fileName));
}

} // namespace

// Checking for the file first tells a missing file from an empty one: an empty file gives true and
// goes on to the parser. On false, `text` is not changed.
bool LayoutLoader::readFile(const std::string& fileName, std::string& text) {
    if (!FileUtils::getInstance().isFileExist(fileName)) {
        log("LayoutLoader: %s: file not found", fileName.c_str());
        return false;
    }
    text = FileUtils::getInstance().getStringFromFile(fileName);
    return true;
}

Node* LayoutLoader::createNode(const std::string& fileName) {
    std::string text;
    return readFile(fileName, text) ? createNodeFromText(text, fileName) : nullptr;
}

Timeline* LayoutLoader::createTimeline(const std::string& fileName) {
    std::string text;
    return readFile(fileName, text) ? createTimelineFromText(text, fileName) : nullptr;
}

LoadedLayout LayoutLoader::load(const std::string& fileName) {
    std::string text;
    return readFile(fileName, text) ? loadFromText(text, fileName) : LoadedLayout{};
}

// The whole text is parsed even when only the tree is wanted; the timeline data is dropped with
// `layout`.
Node* LayoutLoader::createNodeFromText(const std::string& text, const std::string& fileName) {
    std::optional<LayoutData> layout = parseLogged(text, fileName);
    return layout ? buildTree(*layout, fileName) : nullptr;
}

Timeline* LayoutLoader::createTimelineFromText(const std::string& text, const std::string& fileName) {
    std::optional<LayoutData> layout = parseLogged(text, fileName);
    return layout ? buildTimeline(*layout, fileName) : nullptr;
}

LoadedLayout LayoutLoader::loadFromText(const std::string& text, const std::string& fileName) {
    std::optional<LayoutData> layout = parseLogged(text, fileName);
    if (!layout)
        return {};
    // The tree comes first, so a failing root returns before a timeline is made and the caller
    // never gets a timeline without its node.
    Node* node = buildTree(*layout, fileName);
    if (!node)
        return {};
    return {node, buildTimeline(*layout, fileName)};
}

} // namespace engine::ui

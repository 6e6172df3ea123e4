/*
 * Parses room layouts from the resource folder and tests them by calculation, without drawing.
 * PlacedLayout walks a node tree once, working out each node's world rectangle and drawing order,
 * and find() then picks nodes out by name. The tests compare these to tell what covers a touch
 * target, what size a picture has and where a tile lands. The placeholder manifest supplies sizes
 * for nodes that give none, and the glyphs and colours that the wall test reads.
 */
#include "Render/Placeholders.h"
#include "UI/LayoutData.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using engine::Placeholders;
using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ui::LayoutData;
using engine::ui::LayoutNodeData;
using engine::ui::LayoutNodeKind;

namespace {

const std::string RES = std::string(QUILLOP_SOURCE_DIR) + "/res/";

std::string readText(const std::string& name) {
    std::ifstream in(RES + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A failed parse fails the running test but does not stop it, so the caller must look at the
// result before using it.
std::optional<LayoutData> readLayout(const std::string& name) {
    std::string error;
    std::optional<LayoutData> layout = LayoutData::parse(readText(name), name, &error);
    EXPECT_TRUE(layout) << error;
    return layout;
}

Placeholders manifest() {
    Placeholders pictures;
    pictures.loadFromString(readText(Placeholders::kManifestName), Placeholders::kManifestName);
    return pictures;
}

// A node as the game places it: its rectangle in world space (layouts scale and rotate none of
// these) and its drawing order, (z, place among its siblings) from the root down.
struct Placed {
    Rect box;
    // Compared pair by pair from the root: {(0,0),(99,1)} comes after {(0,0),(90,7)} because 99
    // beats 90, and an equal z falls back to the place among siblings. A parent's list is the
    // start of its child's, so the parent sorts first.
    std::vector<std::pair<int, int>> order;
    std::string picture;
};

// Flattens a layout into a list in depth-first order, parent before children. `zOrders` sets the z
// of every node with a listed name, wherever it sits in the tree, ahead of the z in the file.
class PlacedLayout {
public:
    PlacedLayout(const LayoutData& layout, std::map<std::string, int> zOrders)
        : _pictures(manifest()), _zOrders(std::move(zOrders)) {
        place(layout.root, Vec2(), {}, 0);
    }
    // The first node of `name`, depth first, under the first node of `under` (the root when empty).
    std::optional<Placed> find(const std::string& name, const std::string& under = "") const {
        // Only the first match of `under` counts: a node that sits under a later one of the same
        // name is not found.
        const Placed* parent = nullptr;
        for (const auto& [nodeName, placed] : _nodes)
            if (!under.empty() && !parent && nodeName == under)
                parent = &placed;
        if (!under.empty() && !parent)
            return std::nullopt;
        for (const auto& [nodeName, placed] : _nodes)
            if (nodeName == name && (!parent || isInside(placed, *parent)))
                return placed;
        return std::nullopt;
    }

private:
    static Vec2 defaultAnchor(LayoutNodeKind kind) {
        switch (kind) {
        case LayoutNodeKind::IMAGE:
        case LayoutNodeKind::BUTTON:
        case LayoutNodeKind::TEXT:
        case LayoutNodeKind::TEXT_ATLAS:
            return Vec2(0.5f, 0.5f);
        default:
            return Vec2();
        }
    }
    // The node's own size wins over the manifest's size for its picture. A node with neither is an
    // empty box, but its children are still placed.
    Size sizeOf(const LayoutNodeData& node) const {
        if (node.size)
            return *node.size;
        if (node.picture.empty())
            return Size();
        const engine::PlaceholderStyle style = _pictures.styleFor(node.picture);
        return Size(static_cast<float>(style.width), static_cast<float>(style.height));
    }
    // Siblings differ in their index, so a list of pairs identifies one node, and a list that
    // begins with the parent's belongs to its subtree. The size test comes first: it keeps a node
    // from counting as inside itself and std::equal from reading past the end of a shorter list.
    static bool isInside(const Placed& node, const Placed& parent) {
        return node.order.size() > parent.order.size() &&
               std::equal(parent.order.begin(), parent.order.end(), node.order.begin());
    }
    void place(const LayoutNodeData& node, Vec2 parentCorner, std::vector<std::pair<int, int>> order,
               int index) {
        const Size size = sizeOf(node);
        const Vec2 anchor = node.anchor.value_or(defaultAnchor(node.kind));
        // The anchor is the point of the node that sits on `position`. A 20 by 10 image with no
        // anchor of its own at (40, 30), in a parent whose corner is (100, 50), gets the corner
        // (100 + 40 - 10, 50 + 30 - 5) = (130, 75).
        const Vec2 corner = parentCorner + node.position.value_or(Vec2()) -
                            Vec2(anchor.x * size.width, anchor.y * size.height);
        const auto z = _zOrders.find(node.name);
        // `order` is this call's own copy, so the pair added here reaches the children but not the
        // siblings.
        order.emplace_back(z != _zOrders.end() ? z->second : node.z.value_or(0), index);
        _nodes.emplace_back(node.name,
                            Placed{Rect(corner.x, corner.y, size.width, size.height), order, node.picture});
        for (std::size_t i = 0; i < node.children.size(); ++i)
            place(node.children[i], corner, order, static_cast<int>(i));
    }

    Placeholders _pictures;
    std::map<std::string, int> _zOrders;
    std::vector<std::pair<std::string, Placed>> _nodes;
};

// `under` narrows the search, since one name can occur in several places; empty means the whole
// layout.
struct EntryNode {
    std::string name;
    std::string under;
};

struct Hub {
    std::string layout;
    // What the player taps or drags.
    std::vector<EntryNode> entryTask;
    std::vector<std::string> objectPanels;
    // The hub's z-orders beyond "Img_Bg" 0, "Panel_Item" 10 and "Panel_Location" 99.
    std::map<std::string, int> zOrders;
};

// The object panels take every touch on them: what the player taps or drags for the entry task, drawn
// under one of them, could never be touched there. (Drop targets only meet the dragged tool.)
TEST(RoomLayouts, NothingTheEntryTaskIsTouchedOnLiesUnderAnObjectPanel) {
    const std::vector<Hub> hubs = {
        {"ui/UI_Basement.csb",
         {{"Img_Scissors", "Panel_Location"}},
         {"Panel_Sofa", "Panel_Wall", "Panel_Stairs"},
         {}},
        {"ui/UI_Bathroom.csb",
         {{"Panel_Door", "Panel_Location"}},
         {"Panel_Lamp", "Panel_Sink", "Panel_Bathtub"},
         {{"Panel_Tools", 90}}},
        {"ui/UI_Kitchen.csb",
         {{"Panel_Lamp", ""}},
         {"Panel_Chair", "Panel_Closet", "Panel_Fridge"},
         {{"Panel_Lamp_Shadow", 20}}},
        {"ui/UI_LivingRoom.csb",
         {{"Img_Chair", "Panel_Item"}},
         {"Panel_Bed", "Panel_Lamp", "Panel_Closet"},
         {}},
        {"ui/UI_Toilet.csb",
         {{"Img_Holder_Towel", "Panel_Tools"}},
         {"Panel_FlushToilet", "Panel_Mirror", "Panel_Sink"},
         {{"Panel_Tools", 90}}},
    };
    for (const Hub& hub : hubs) {
        std::optional<LayoutData> layout = readLayout(hub.layout);
        // readLayout has already failed the test; the other rooms are still checked.
        if (!layout)
            continue;
        std::map<std::string, int> zOrders = {{"Img_Bg", 0}, {"Panel_Item", 10}, {"Panel_Location", 99}};
        // insert leaves keys that are already there alone, so a hub can add names but not change
        // the three common z-orders.
        zOrders.insert(hub.zOrders.begin(), hub.zOrders.end());
        const PlacedLayout placed(*layout, zOrders);
        for (const EntryNode& entry : hub.entryTask) {
            const std::optional<Placed> node = placed.find(entry.name, entry.under);
            ASSERT_TRUE(node) << hub.layout << ": no \"" << entry.name << "\" under \"" << entry.under
                              << "\"";
            for (const std::string& panelName : hub.objectPanels) {
                const std::optional<Placed> panel = placed.find(panelName, "Panel_Location");
                ASSERT_TRUE(panel) << hub.layout << ": no \"" << panelName << "\"";
                // A fault needs both an overlap and a panel drawn later. Where "Panel_Tools" has
                // 90 and "Panel_Location" 99 as siblings, the panel is drawn later, so the boxes
                // must stay apart. Where both nodes lie in "Panel_Location", their lists start
                // alike and the pairs further down decide.
                EXPECT_FALSE(panel->box.intersectsRect(node->box) && panel->order > node->order)
                    << hub.layout << ": \"" << entry.name << "\" under \"" << entry.under
                    << "\" lies under \"" << panelName << "\"";
            }
        }
    }
}

// The bed's paint is clipped by the ladder's picture on a canvas of the ladder node's size.
TEST(RoomLayouts, TheBedsPaintOutlineIsTheSizeOfItsLadder) {
    std::optional<LayoutData> layout = readLayout("ui/UI_LivingRoom_Bed.csb");
    ASSERT_TRUE(layout);
    const PlacedLayout placed(*layout, {});
    const std::optional<Placed> ladder = placed.find("Img_Bed_Ladder", "Panel_Item");
    ASSERT_TRUE(ladder);
    const engine::PlaceholderStyle outline =
        manifest().styleFor("imgs/livingroom/bed/ladder.png", Size(1, 1));
    // The casts drop fractions, so a ladder 120.5 wide matches an outline of 120.
    EXPECT_EQ(static_cast<int>(ladder->box.size.width), outline.width);
    EXPECT_EQ(static_cast<int>(ladder->box.size.height), outline.height);
}

// The glyphs a picture shows: its own, or those its drawing's layers draw.
std::vector<std::string> glyphsOf(const engine::PlaceholderStyle& style) {
    std::vector<std::string> glyphs;
    if (!style.glyph.empty())
        glyphs.push_back(style.glyph);
    for (const engine::PlaceholderLayer& layer : style.drawing)
        if (layer.kind == engine::PlaceholderLayer::Kind::Glyph)
            glyphs.push_back(layer.glyph);
    return glyphs;
}

// What lies under the picture shows through all of it: no glyph, no text and no opaque colour.
bool seeThrough(const engine::PlaceholderStyle& style) {
    // all_of over no layers is true, so a picture without a drawing has to be judged by its own
    // glyph and colour.
    if (style.drawing.empty())
        return style.glyph.empty() && style.color.a < 255;
    return std::all_of(style.drawing.begin(), style.drawing.end(), [](const engine::PlaceholderLayer& layer) {
        // One layer that breaks the rule is enough: with color.a at 120 but toColor->a at 255 the
        // picture does not pass.
        return layer.kind != engine::PlaceholderLayer::Kind::Glyph &&
               layer.kind != engine::PlaceholderLayer::Kind::Text && layer.color.a < 255 &&
               (!layer.toColor || layer.toColor->a < 255);
    });
}

// A child matches a new tile to its hole by the mark both carry; the cement spread over the holes
// lets the marks show through until the tiles are set.
TEST(RoomLayouts, EachNewWallTileCarriesTheMarkOfTheHoleItFits) {
    std::optional<LayoutData> layout = readLayout("ui/UI_Basement_Wall.csb");
    ASSERT_TRUE(layout);
    const PlacedLayout placed(*layout, {});
    const Placeholders pictures = manifest();
    const auto style = [&](const Placed& node) { return pictures.styleFor(node.picture, node.box.size); };
    std::vector<std::string> marks;
    for (int i = 1; i <= 5; ++i) {
        const std::string number = std::to_string(i);
        const std::optional<Placed> hole = placed.find("Img_Wall_Hole_" + number, "Img_Wall");
        const std::optional<Placed> part = placed.find("Img_Tools_" + number, "Img_Puzzle_list");
        // The slot and the cement piece share one name; only the panel above them tells them
        // apart.
        const std::optional<Placed> slot = placed.find("Img_Chips_" + number, "Panel_Chips");
        const std::optional<Placed> cement = placed.find("Img_Chips_" + number, "Panel_Cement");
        ASSERT_TRUE(hole && part && slot && cement) << i;
        // The hole's mark is what tile and slot are held against. There must be exactly one: two
        // empty lists would compare equal, and mark[0] would not exist.
        const std::vector<std::string> mark = glyphsOf(style(*hole));
        ASSERT_EQ(mark.size(), 1u) << "hole " << i << " shows no single mark";
        EXPECT_EQ(glyphsOf(style(*part)), mark) << "tile " << i;
        EXPECT_EQ(glyphsOf(style(*slot)), mark) << "tile " << i << " set in its place";
        // Only the hole's centre has to lie in the slot, so the two may differ in size or be
        // slightly shifted.
        EXPECT_TRUE(slot->box.containsPoint(Vec2(hole->box.getMidX(), hole->box.getMidY())))
            << "tile " << i << " is set away from its hole";
        // A mark seen on an earlier hole would let one tile fit two holes.
        EXPECT_EQ(std::count(marks.begin(), marks.end(), mark[0]), 0) << "hole " << i << " shares its mark";
        marks.push_back(mark[0]);
        EXPECT_TRUE(seeThrough(style(*cement))) << "cement " << i;
    }
    const std::optional<Placed> allCement = placed.find("Img_Chips_0", "Panel_Cement");
    ASSERT_TRUE(allCement);
    EXPECT_TRUE(seeThrough(style(*allCement)));
}

} // namespace

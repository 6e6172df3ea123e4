/*
 * Loads the repair rooms' layouts and checks that their trays and tools, once moved to where they
 * stop, lie wholly inside the window. SLIDES says which nodes go to which marker; the test moves
 * each one there, drawnBox() measures what it shows, and describe() words a failure. No room form
 * runs here, so the table has to follow the stations the forms really use, or the test checks the
 * wrong places.
 */
#include "UI/LayoutLoader.h"
#include "game/rooms/RoomTestSupport.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace engine;

namespace {

// The window in layout units, with its lower left corner at the origin.
constexpr float DESIGN_W = 960;
constexpr float DESIGN_H = 640;

// Where the repair games bring a tray or a tool: a marker of "Panel_Localtion", read as the kit reads
// it, or (no marker) its own layout place mirrored above the bottom edge, for a tray that rises from
// below the window.
struct Slide {
    std::string layout;
    // Either a node name to look up under "Panel_Localtion" or RISES, which means that no lookup
    // is made.
    std::string marker;
    std::vector<std::string> nodes; // in "Panel_Tools"
};

// Has to stay above SLIDES: objects at namespace scope in one file are built in order of
// definition, and the table copies this string while it is being built.
const std::string RISES;

// A row is one layout and one marker, so a layout with several stations has several rows. A tray
// or tool that is not listed here is not checked.
const std::vector<Slide> SLIDES = {
    {"ui/UI_Basement_Sofa.csb", "Img_Localtion_Dot2", {"Img_Board", "Img_Cover", "Img_Needle"}},
    {"ui/UI_Basement_Sofa.csb", "Img_Localtion_Dot3", {"Img_Tools_Bg"}},
    {"ui/UI_Basement_Stairs.csb",
     "Img_Localtion_Dot2",
     {"Img_Screwdriver", "Img_Screwdriver_2", "Img_Stair"}},
    {"ui/UI_Basement_Wall.csb", "Img_Localtion_Dot2", {"Img_Electrodrill", "Img_CementShovel"}},
    {"ui/UI_Basement_Wall.csb", "Img_Localtion_Dot3", {"Img_Puzzle_list"}},
    {"ui/UI_Bathroom_Bathtub.csb", "Img_Localtion_Dot2", {"Img_Electrodrill"}},
    {"ui/UI_Bathroom_Bathtub.csb", "Img_Localtion_Dot3", {"Img_Puzzle_list", "Img_PaintTools"}},
    {"ui/UI_Bathroom_Lamp.csb",
     "Img_Localtion_Dot2",
     {"Img_Screwdriver", "Img_Pliers", "Img_Wire", "Img_WireBox_Cover"}},
    {"ui/UI_Bathroom_Lamp.csb", "Img_Localtion_Dot3", {"Img_Tools_Bg"}},
    {"ui/UI_Bathroom_Sink.csb",
     "Img_Localtion_Dot2",
     {"Img_Wrench", "Img_Wrench_2", "Img_Drain_Cover", "Img_Brush"}},
    {"ui/UI_Bathroom_Sink.csb", "Img_Localtion_Dot5", {"Img_Trash"}},
    {"ui/UI_Kitchen_Chair.csb",
     "Img_Localtion_Dot2",
     {"Img_Saw", "Img_Leg", "Img_Nail", "Img_Hammer", "Img_ChairCover"}},
    {"ui/UI_Kitchen_Chair.csb", "Img_Localtion_Dot3", {"Img_PaintTools"}},
    {"ui/UI_Kitchen_Closet.csb",
     "Img_Localtion_Dot2",
     {"Img_Tools_Door1", "Img_Tools_Door2", "Img_Tools_Door3", "Img_Tools_Door4", "Img_Watering", "Img_Brush",
      "Img_Rag"}},
    {"ui/UI_Kitchen_Closet.csb", RISES, {"Panel_Spices", "Panel_Cups"}},
    {"ui/UI_Kitchen_Fridge.csb", "Img_Localtion_Dot2", {"Img_Blower"}},
    {"ui/UI_Kitchen_Fridge.csb", RISES, {"Panel_Tools_IceCream"}},
    {"ui/UI_LivingRoom_Bed.csb",
     "Img_Localtion_Dot2",
     {"Img_Saw", "Img_Stair", "Img_Nail_1", "Img_Nail_2", "Img_Hammer"}},
    {"ui/UI_LivingRoom_Bed.csb", "Img_Localtion_Dot3", {"Img_PaintTools"}},
    {"ui/UI_LivingRoom_Closet.csb",
     "Img_Localtion_Dot2",
     {"Img_Door_1", "Img_Door_2", "Img_Watering", "Img_Brush", "Img_Rag"}},
    {"ui/UI_LivingRoom_Closet.csb", "Img_Localtion_Dot3", {"Panel_Cloth", "Panel_Sock"}},
    {"ui/UI_LivingRoom_Lamp.csb",
     "Img_Localtion_Dot2",
     {"Img_Screwdriver", "Img_Pliers", "Img_Wire", "Img_WireBox_Cover"}},
    {"ui/UI_LivingRoom_Lamp.csb", "Img_Localtion_Dot3", {"Img_Tools_Bg"}},
    {"ui/UI_Parlour_FishBowl.csb", "Img_Localtion_Dot2", {"Img_GlueWater"}},
    {"ui/UI_Parlour_FishBowl.csb", "Img_Localtion_Bucket_2", {"Img_Bucket"}},
    {"ui/UI_Parlour_FishBowl.csb", "Img_Localtion_Dot0", {"Img_Tools_Deco"}},
    {"ui/UI_Parlour_Piano.csb", "Img_Localtion_Dot2", {"Img_Pliers", "Img_Screwdriver"}},
    {"ui/UI_Parlour_Tv.csb",
     "Img_Localtion_Dot2",
     {"Img_Watering", "Img_Brush", "Img_Rag", "Img_Controller"}},
    {"ui/UI_Parlour_Tv.csb", "Img_Localtion_Dot4", {"Img_Wire"}},
    {"ui/UI_Toilet_Flush.csb",
     "Img_Localtion_Dot2",
     {"Img_Brush_1", "Img_Plunger", "Img_Brush_2", "Img_Pomander"}},
    {"ui/UI_Toilet_Flush.csb", "Img_Localtion_Dot3", {"Img_Tools_List"}},
    {"ui/UI_Toilet_Sink.csb", "Img_Localtion_Dot2", {"Img_Wrench", "Img_Brush", "Img_Sink_WaterTap"}},
    {"ui/UI_Toilet_Sink.csb", "Img_Localtion_Dot3", {"Img_WaterTap_List"}},
    {"ui/UI_Toliet_Mirror.csb",
     "Img_Localtion_Dot2",
     {"Img_Nail", "Img_Hammer", "Img_MirrorBg", "Img_GlueWater", "Img_Mirror_Cover"}},
};

// The smallest box around both. For (0, 0) sized 10 by 10 and (5, -5) sized 20 by 10, the edges
// are left 0, bottom -5, right 25 and top 10, which gives (0, -5) sized 25 by 15.
Rect unite(const Rect& a, const Rect& b) {
    const float left = std::min(a.getMinX(), b.getMinX()), bottom = std::min(a.getMinY(), b.getMinY());
    return Rect(left, bottom, std::max(a.getMaxX(), b.getMaxX()) - left,
                std::max(a.getMaxY(), b.getMaxY()) - bottom);
}

// The world box of `node` and everything visible under it.
std::optional<Rect> drawnBox(const Node* node) {
    // Stays empty until something with an area is found, so a bare container adds no point of its
    // own that would stretch the result.
    std::optional<Rect> box;
    if (node->getContentSize().width > 0 && node->getContentSize().height > 0)
        box = node->getBoundingBoxInWorld();
    for (const Node* child : node->getChildren()) {
        // A hidden child is skipped with its whole subtree. The node passed in by the caller is
        // measured whether or not it is visible itself.
        if (!child->isVisible())
            continue;
        // The recursion returns world boxes too, so they can be joined without converting between
        // parents.
        if (const std::optional<Rect> inner = drawnBox(child))
            box = box ? unite(*box, *inner) : *inner;
    }
    return box;
}

// The casts cut toward zero, so an edge at 960.4 prints as 960 and one at -0.6 as 0: a box
// reported as outside may look as if it just fits.
std::string describe(const Rect& box) {
    return "[" + std::to_string(static_cast<int>(box.getMinX())) + ", " +
           std::to_string(static_cast<int>(box.getMinY())) + "] to [" +
           std::to_string(static_cast<int>(box.getMaxX())) + ", " +
           std::to_string(static_cast<int>(box.getMaxY())) + "]";
}

} // namespace

class TrayStationsTest : public roomtest::RoomTest {};

// A tray or tool that stops past an edge of the window cannot be seen whole, or touched at all.
TEST_F(TrayStationsTest, EveryTrayAndToolStopsInsideTheWindow) {
    const Rect window(0, 0, DESIGN_W, DESIGN_H);
    for (const Slide& slide : SLIDES) {
        // Loaded afresh for each row, so nodes moved for an earlier row are back at their layout
        // places.
        Node* root = ui::LayoutLoader::createNode(slide.layout);
        // The ASSERT checks end the whole test at the first broken name, while the EXPECT on the
        // box below lets the remaining nodes be reported as well.
        ASSERT_NE(root, nullptr) << slide.layout;
        _scene->addChild(root);
        // Tools and markers are searched in their own panels, because a tool can share its name
        // with a node elsewhere in the layout.
        Node* tools = TestHarness::findByName(root, "Panel_Tools");
        Node* markers = TestHarness::findByName(root, "Panel_Localtion");
        ASSERT_TRUE(tools && markers) << slide.layout;
        for (const std::string& name : slide.nodes) {
            Node* node = TestHarness::findByName(tools, name);
            ASSERT_NE(node, nullptr) << slide.layout << ": " << name;
            // Adding twice the distance mirrors a negative y: -80 + 160 = 80. It suits nodes that
            // start below the edge; a y of 50 would become 150.
            Vec2 station = node->getPosition() + Vec2(0, 2 * std::fabs(node->getPositionY()));
            if (slide.marker != RISES) {
                Node* marker = TestHarness::findByName(markers, slide.marker);
                ASSERT_NE(marker, nullptr) << slide.layout << ": " << slide.marker;
                // Copied without conversion from one panel to the other, which places the node on
                // the marker as long as both panels share an origin and scale.
                station = marker->getPosition();
            }
            node->setPosition(station);
            // Measured after the move, and as drawn: a child that sticks out of its tray counts
            // toward the box.
            const std::optional<Rect> box = drawnBox(node);
            ASSERT_TRUE(box) << slide.layout << ": " << name << " draws nothing";
            // The box has upright sides, so two opposite corners inside the window mean that the
            // rest is inside too.
            EXPECT_TRUE(window.containsPoint(box->origin) &&
                        window.containsPoint(Vec2(box->getMaxX(), box->getMaxY())))
                << slide.layout << ": \"" << name << "\" at \""
                << (slide.marker == RISES ? "its rise" : slide.marker) << "\" covers " << describe(*box);
        }
        // Keeps the layouts from piling up on the scene from row to row.
        root->removeFromParent();
    }
}

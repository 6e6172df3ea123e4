/*
 * Checks how layout text written as JSON becomes node trees and timelines. The first tests load
 * fixture files and inspect the nodes they get. The parameterised test feeds faulty text to the
 * node, timeline and combined entry points and expects null together with a log line that names
 * the place of the fault. The fixture's _log gathers lines over a whole test, so counting the
 * lines of one call needs a clear() before it.
 */
#include "LayoutTestSupport.h"

#include "Effects/ParticleSystem.h"
#include "Skeleton/SkeletonNode.h"
#include "UI/Button.h"
#include "UI/ImageView.h"
#include "UI/LayoutNodeId.h"
#include "UI/ListView.h"
#include "UI/Text.h"
#include "UI/TextAtlas.h"

using engine::Color3B;
using engine::Node;
using engine::Size;
using engine::Vec2;
using engine::ui::LayoutLoader;
using engine::ui::LayoutNodeId;

namespace {

class LayoutLoaderTest : public LayoutTest {};

TEST_F(LayoutLoaderTest, BuildsEachKindWithTheWrittenPropertiesAndKindDefaultsElsewhere) {
    Node* root = load("ui/UI_Board.csb");
    ASSERT_NE(root, nullptr);
    // dynamic_cast gives null for a node of another class, so each cast in this test also checks
    // which class the loader picked for the kind.
    auto* panel = dynamic_cast<engine::ui::Layout*>(root);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(960, 640));
    EXPECT_TRUE(panel->isTouchEnabled());
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0)); // the panel's own default

    auto* right = root->getChildByName("Panel_Right");
    ASSERT_NE(right, nullptr);
    EXPECT_FALSE(right->isCascadeOpacityEnabled());
    auto* board = dynamic_cast<engine::ui::ImageView*>(right->getChildByName("Img_Board"));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getRenderFile(), "imgs/board.png");
    EXPECT_EQ(board->getOpacity(), 128);
    EXPECT_EQ(board->getColor(), Color3B(50, 192, 236));
    EXPECT_EQ(board->getRotation(), 30);
    // The two scales differ, so swapped axes would show.
    EXPECT_EQ(board->getScaleX(), 2);
    EXPECT_EQ(board->getScaleY(), 0.5f);
    EXPECT_FALSE(board->isVisible());
    EXPECT_EQ(board->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(board->isTouchEnabled());

    auto* bg = dynamic_cast<engine::ui::ImageView*>(root->getChildByName("Img_Bg"));
    ASSERT_NE(bg, nullptr);
    // The child with z -1 is expected at the front of the children, ahead of siblings with a
    // higher z.
    EXPECT_EQ(bg->getLocalZOrder(), -1);
    EXPECT_EQ(root->getChildren().front(), bg);
    EXPECT_EQ(bg->getContentSize(), Size(960, 640)); // a written size stays

    auto* ok = dynamic_cast<engine::ui::Button*>(root->getChildByName("Btn_Ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTag(), 0);
    EXPECT_TRUE(ok->isTouchEnabled());
    EXPECT_EQ(ok->getNormalPicture().getFile(), "imgs/ok.png");
    EXPECT_EQ(ok->getPressedPicture().getFile(), "imgs/ok_down.png");
    EXPECT_EQ(ok->getTitleText(), "OK");
    EXPECT_EQ(ok->getTitleProperties().fontSize, 30);

    auto* title = dynamic_cast<engine::ui::Text*>(root->getChildByName("Txt_Title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Hello");
    EXPECT_EQ(title->getFontName(), "fonts/arial.TTF");
    EXPECT_EQ(title->getTextHorizontalAlignment(), engine::ui::TextHAlignment::CENTER);
    EXPECT_EQ(title->getTextAreaSize(), Size(200, 40));
    EXPECT_EQ(title->getTextColor().r, 10);

    auto* number = dynamic_cast<engine::ui::TextAtlas*>(root->getChildByName("Txt_Num"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "42");
    EXPECT_EQ(number->getItemWidth(), 20);
}

TEST_F(LayoutLoaderTest, ListViewTakesItsWidgetChildrenAsItemsInFileOrder) {
    Node* root = load("ui/UI_Board.csb");
    ASSERT_NE(root, nullptr);
    auto* list = dynamic_cast<engine::ui::ListView*>(root->getChildByName("ListView_A"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 2u);
    // The first item is recognised by its z of 5.
    EXPECT_EQ(list->getItems()[0]->getLocalZOrder(), 5);
    // The list has three children but two items: a child that is not a widget stays a plain child
    // and is not laid out as an item.
    EXPECT_EQ(list->getChildrenCount(), 3u);
    EXPECT_FALSE(list->isClippingEnabled());
}

TEST_F(LayoutLoaderTest, ParticleAndSkeletonNodesLoadTheirOwnFiles) {
    Node* root = load("ui/UI_Board.csb");
    ASSERT_NE(root, nullptr);
    auto* spark = dynamic_cast<engine::ParticleSystem*>(root->getChildByName("Particle_Spark"));
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->getFileName(), "effect/spark.plist");
    // Checking a value of the config as well as the file name shows that the effect file was read
    // and not just noted.
    EXPECT_EQ(spark->getConfig().maxParticles, 40);
    auto* night = dynamic_cast<engine::SkeletonNode*>(root->getChildByName("Skeleton_Night"));
    ASSERT_NE(night, nullptr);
    EXPECT_TRUE(night->isLoaded());
    EXPECT_EQ(night->getSkin(), "01");
    ASSERT_NE(night->getCurrent(), nullptr);
    // A problem with either file would be logged under its name. The text "night." matches both
    // night.json and night.atlas.
    EXPECT_FALSE(_log->contains("spark.plist"));
    EXPECT_FALSE(_log->contains("night."));
}

TEST_F(LayoutLoaderTest, RepeatedNamesAreFoundUnderTheParentAsked) {
    Node* root = load("ui/UI_Board.csb");
    ASSERT_NE(root, nullptr);
    // Both panels hold an Img_Board, so each search starts from its own panel. The tags 1 and 2
    // then tell the two results apart.
    Node* left = root->findNodeByName("Panel_Left")->findNodeByName("Img_Board");
    Node* right = root->findNodeByName("Panel_Right")->findNodeByName("Img_Board");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(left->getTag(), 1);
    EXPECT_EQ(right->getTag(), 2);
    EXPECT_EQ(root->findNodeByName("Img_Board"), left); // depth-first, first match
    // The layout id is separate from the tag: the left image has tag 1 and id 4, the right one tag
    // 2 and id 6.
    EXPECT_EQ(LayoutNodeId::of(left)->getLayoutId(), 4);
    EXPECT_EQ(LayoutNodeId::of(right)->getLayoutId(), 6);
    EXPECT_EQ(LayoutNodeId::of(right)->getLayoutFile(), "ui/UI_Board.csb");
    EXPECT_EQ(LayoutNodeId::of(root->getChildByName("Txt_Title")), nullptr); // written without an id
}

TEST_F(LayoutLoaderTest, EveryLoadGivesANewTree) {
    Node* first = LayoutLoader::createNode("ui/Node_Plain.csb");
    Node* second = LayoutLoader::createNode("ui/Node_Plain.csb");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->getChildByName("Img_Spark"), second->getChildByName("Img_Spark"));
    // Moving the child in one tree must leave its twin in the other at the origin, which fails if
    // loads share nodes.
    first->getChildByName("Img_Spark")->setPosition(5, 5);
    EXPECT_EQ(second->getChildByName("Img_Spark")->getPosition(), Vec2());
    EXPECT_EQ(first->getName(), "Node_Plain");
    EXPECT_EQ(first->getAnchorPoint(), Vec2()); // a plain node
}

TEST_F(LayoutLoaderTest, MissingFileGivesNullAndOneLogLine) {
    EXPECT_EQ(LayoutLoader::createNode("ui/UI_Nothing.csb"), nullptr);
    ASSERT_EQ(_log->lines().size(), 1u);
    EXPECT_NE(_log->lines()[0].find("ui/UI_Nothing.csb"), std::string::npos);
    // Clearing before each call makes the next count speak for that call alone.
    _log->clear();
    EXPECT_EQ(LayoutLoader::createTimeline("ui/UI_Nothing.csb"), nullptr);
    EXPECT_EQ(_log->lines().size(), 1u);
    _log->clear();
    // Asking for node and timeline together still logs the absent file once, not once for each
    // half.
    const engine::ui::LoadedLayout both = LayoutLoader::load("ui/UI_Nothing.csb");
    EXPECT_EQ(both.node, nullptr);
    EXPECT_EQ(both.timeline, nullptr);
    EXPECT_EQ(_log->lines().size(), 1u);
}

// One faulty layout text with the message expected for it. The pointers own nothing, so they must
// refer to literals or to strings that live as long as the tests.
struct MalformedCase {
    // Becomes part of the test's name, so GoogleTest needs it to be unique and made of letters,
    // digits or underscores.
    const char* label;
    const char* text;
    const char* where; // file and node path the log line names
};

// LayoutTest already derives from the plain test class, so WithParamInterface adds just the
// parameter to it.
class MalformedLayoutTest : public LayoutTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedLayoutTest, GivesNullAndNamesTheFileAndTheNode) {
    const MalformedCase& c = GetParam();
    // Both entry points refuse the whole text wherever the fault lies: a broken timeline also
    // costs the node, and a broken node also costs the timeline.
    EXPECT_EQ(LayoutLoader::createNodeFromText(c.text, "ui/Bad.csb"), nullptr);
    EXPECT_EQ(LayoutLoader::createTimelineFromText(c.text, "ui/Bad.csb"), nullptr);
    // Two calls read the text separately, so the same fault is logged twice. Only the first line
    // is compared with the expected place.
    ASSERT_EQ(_log->lines().size(), 2u);
    EXPECT_NE(_log->lines()[0].find(c.where), std::string::npos) << _log->lines()[0];
    _log->clear();
    // Node and timeline together read the text once: one fault, one line.
    const engine::ui::LoadedLayout both = LayoutLoader::loadFromText(c.text, "ui/Bad.csb");
    EXPECT_EQ(both.node, nullptr);
    EXPECT_EQ(both.timeline, nullptr);
    EXPECT_EQ(_log->lines().size(), 1u);
}

// The %s is a plain marker that withChild replaces; the string is not used as a printf format.
constexpr const char* kRoot = R"({"root": {"kind": "panel", "children": [%s]}})";

// Puts child in place of the two marker characters, so "3" gives {"root": {"kind": "panel",
// "children": [3]}}. The text may hold several nodes separated by commas, as in kRepeatedId. kRoot
// must keep its marker, since replace throws when the position is npos.
std::string withChild(const char* child) {
    std::string text(kRoot);
    return text.replace(text.find("%s"), 2, child);
}

// These strings stay at namespace scope because the cases below keep only their c_str() pointers,
// which would dangle if the strings were temporaries.
const std::string kBadOpacity = withChild(R"({"name": "Img_A", "kind": "image", "opacity": 300})");
const std::string kBadKind = withChild(R"({"name": "Img_A", "kind": "sprite"})");
// The key picture is known for other kinds, so this checks that keys are judged against the kind
// of the node.
const std::string kForeignKey = withChild(R"({"name": "Panel_A", "kind": "panel", "picture": "a.png"})");
// Both nodes carry id 1, and the fault is reported at the second one, children[1](B).
const std::string kRepeatedId = withChild(R"({"id": 1, "name": "A"}, {"id": 1, "name": "B"})");
const std::string kBadColor = withChild(R"({"name": "A", "color": [1, 2]})");
const std::string kParticleWithoutFile = withChild(R"({"name": "Particle_A", "kind": "particle"})");
// A bare number has no name, so the expected path ends in children[0] without a name in
// parentheses.
const std::string kNotANode = withChild(R"(3)");

// Expected places read like root.children[0](Img_A).opacity: an index counted from 0, the node's
// name in parentheses, then the key. The text is looked for anywhere in the log line, so some
// cases leave out the file name. Timeline faults follow the same scheme: in KeysOutOfOrder two
// keys both sit at frame 5, and the second, keys[1], is refused because frames must strictly rise.
// DurationBeforeLastFrame has an event at frame 3 in a timeline of duration 2. The lambda at the
// end names each test by its label.
INSTANTIATE_TEST_SUITE_P(
    Layouts, MalformedLayoutTest,
    ::testing::Values(
        MalformedCase{"NotJson", "{\"root\": ", "ui/Bad.csb: not valid JSON"},
        MalformedCase{"NoRoot", "{}", "ui/Bad.csb: root: missing"},
        MalformedCase{"UnknownTopKey", R"({"root": {}, "nodes": []})", "ui/Bad.csb: nodes: unknown key"},
        MalformedCase{"WrongFormat", R"({"format": "layout/2", "root": {}})", "ui/Bad.csb: format"},
        MalformedCase{"OpacityOutOfRange", kBadOpacity.c_str(),
                      "ui/Bad.csb: root.children[0](Img_A).opacity"},
        MalformedCase{"UnknownKind", kBadKind.c_str(), "ui/Bad.csb: root.children[0](Img_A).kind"},
        MalformedCase{"KeyOfAnotherKind", kForeignKey.c_str(),
                      "root.children[0](Panel_A).picture: unknown key"},
        MalformedCase{"RepeatedId", kRepeatedId.c_str(), "root.children[1](B).id: repeats"},
        MalformedCase{"ShortColor", kBadColor.c_str(), "root.children[0](A).color"},
        MalformedCase{"ParticleWithoutFile", kParticleWithoutFile.c_str(),
                      "root.children[0](Particle_A).file: missing"},
        MalformedCase{"ChildNotAnObject", kNotANode.c_str(), "root.children[0]: expected a node object"},
        MalformedCase{"TrackOfUnknownNode",
                      R"({"root": {"id": 1}, "timeline": {"tracks": [{"node": 2, "property": "position",
                          "keys": [{"frame": 0, "value": [0, 0]}]}]}})",
                      "timeline.tracks[0].node: no node"},
        MalformedCase{"PictureTrackOnAPanel",
                      R"({"root": {"id": 1, "kind": "panel"}, "timeline": {"tracks": [{"node": 1,
                          "property": "picture", "keys": [{"frame": 0, "value": "a.png"}]}]}})",
                      "timeline.tracks[0].property"},
        MalformedCase{"KeysOutOfOrder",
                      R"({"root": {"id": 1}, "timeline": {"tracks": [{"node": 1, "property": "rotation",
                          "keys": [{"frame": 5, "value": 0}, {"frame": 5, "value": 90}]}]}})",
                      "timeline.tracks[0].keys[1].frame"},
        MalformedCase{"KeyValueOfWrongType",
                      R"({"root": {"id": 1}, "timeline": {"tracks": [{"node": 1, "property": "visible",
                          "keys": [{"frame": 0, "value": 1}]}]}})",
                      "timeline.tracks[0].keys[0].value"},
        MalformedCase{"UnknownEase",
                      R"({"root": {"id": 1}, "timeline": {"tracks": [{"node": 1, "property": "rotation",
                          "keys": [{"frame": 0, "value": 0, "ease": "bounce"}]}]}})",
                      "timeline.tracks[0].keys[0].ease"},
        MalformedCase{"AnimationEndingBeforeItsStart",
                      R"({"root": {}, "timeline": {"animations": [{"name": "aniA", "start": 9, "end": 3}]}})",
                      "timeline.animations[0].end"},
        MalformedCase{"RepeatedAnimationName",
                      R"({"root": {}, "timeline": {"animations": [{"name": "aniA", "start": 0, "end": 3},
                          {"name": "aniA", "start": 4, "end": 5}]}})",
                      "timeline.animations[1].name"},
        MalformedCase{"EventWithoutText", R"({"root": {}, "timeline": {"events": [{"frame": 3}]}})",
                      "timeline.events[0].event"},
        MalformedCase{
            "DurationBeforeLastFrame",
            R"({"root": {}, "timeline": {"duration": 2, "events": [{"frame": 3, "event": "OnHit"}]}})",
            "timeline.duration"},
        MalformedCase{"ZeroFrameRate", R"({"root": {}, "timeline": {"frameRate": 0}})",
                      "timeline.frameRate"}),
    [](const ::testing::TestParamInfo<MalformedCase>& test) { return std::string(test.param.label); });

TEST_F(LayoutLoaderTest, DeeplyNestedNodesAreRefused) {
    // Builds 100 nested nodes around an empty one and closes them in reverse. With two levels the
    // text would be {"root": {"children": [{"children": [{}]}]}}. It is valid JSON with known keys
    // only, so the refusal has to come from the depth.
    std::string text = R"({"root": )";
    for (int i = 0; i < 100; ++i)
        text += R"({"children": [)";
    text += "{}";
    for (int i = 0; i < 100; ++i)
        text += "]}";
    text += "}";
    EXPECT_EQ(LayoutLoader::createNodeFromText(text, "ui/Deep.csb"), nullptr);
    // Null alone would fit any fault, so the log line is checked to show that depth was the
    // reason.
    EXPECT_TRUE(_log->contains("nested too deep"));
}

} // namespace

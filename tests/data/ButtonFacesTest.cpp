/*
 * Walks parsed layouts and reports buttons whose title would be drawn across an icon. A picture
 * counts as an icon when its manifest style has a glyph or when a file for it exists under the
 * resource root. The first test loads the shipped manifest and runs the walk over the layouts
 * directly in res/ui. The second builds small layouts and a temporary folder, so each way of being
 * an icon, and of not being one, is tried alone. Faults collect in a vector that the caller owns,
 * and they become the failure message.
 */
#include "FaultLines.h"
#include "NamedFiles.h"

#include "Render/Placeholders.h"
#include "UI/LayoutData.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Placeholders;
using engine::ui::LayoutData;
using engine::ui::LayoutNodeData;
using engine::ui::LayoutNodeKind;

namespace {

namespace fs = std::filesystem;

// A button shows its icon or its word: a title goes on a plain shape only, never over a glyph or a
// drawing of its own (the word would sit across the icon).
class ButtonFaces {
public:
    ButtonFaces(fs::path root, const Placeholders& pictures) : _root(std::move(root)), _pictures(pictures) {}

    void check(const LayoutData& layout, const std::string& file, std::vector<std::string>& faults) const {
        visit(layout.root, file + ": root", faults);
    }

private:
    // The empty check has to come first: joining an empty name to _root gives the folder itself,
    // which exists, so every unset picture slot would count as an icon.
    bool isIcon(const std::string& picture) const {
        return !picture.empty() &&
               (!_pictures.styleFor(picture).glyph.empty() || fs::exists(_root / picture));
    }
    // Goes depth first and adds one fault for each picture slot that is an icon, so a titled
    // button with icons in two of its three states gives two faults. The title is tested for
    // presence before it is dereferenced.
    void visit(const LayoutNodeData& node, const std::string& where, std::vector<std::string>& faults) const {
        if (node.kind == LayoutNodeKind::BUTTON && node.text && !node.text->empty())
            for (const std::string* picture : {&node.picture, &node.pressed, &node.disabled})
                if (isIcon(*picture))
                    faults.push_back(where + ": the title \"" + *node.text + "\" lies over the icon of \"" +
                                     *picture + "\"");
        // The place grows with the depth, for example "ui/Case.csb: root.children[0]()" for an
        // unnamed first child.
        for (std::size_t i = 0; i < node.children.size(); ++i)
            visit(node.children[i],
                  where + ".children[" + std::to_string(i) + "](" + node.children[i].name + ")", faults);
    }

    fs::path _root;
    // Only a reference is kept, so the Placeholders passed in must outlive this object; the root
    // path is held by value.
    const Placeholders& _pictures;
};

// A resource folder of the test's own with an empty "imgs", removed with everything in it.
struct PictureFolder {
    PictureFolder() {
        std::string pattern = (fs::temp_directory_path() / "quillop_button_faces_XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, hence the writable buffer. On
        // failure path stays empty, which the test asserts against before it uses the folder.
        if (mkdtemp(pattern.data())) {
            path = pattern;
            fs::create_directories(path / "imgs");
        }
    }
    ~PictureFolder() {
        std::error_code ignored;
        // The overload with an error code reports failure without throwing, as an exception
        // leaving a destructor would end the test program.
        fs::remove_all(path, ignored);
    }
    // A copy would have its own destructor and remove the folder while the other object still uses
    // it.
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;
    fs::path path;
};

TEST(ButtonFaces, NoShippedButtonShowsAWordOverItsIcon) {
    const fs::path res = fs::path(QUILLOP_SOURCE_DIR) / "res";
    Placeholders pictures;
    // The manifest must load before any layout is judged: without its glyphs, icons that exist
    // only as glyphs would go unnoticed.
    ASSERT_TRUE(
        pictures.loadFromString(readText(res / Placeholders::kManifestName), Placeholders::kManifestName));
    const ButtonFaces faces(res, pictures);
    std::vector<std::string> faults;
    for (const auto& entry : fs::directory_iterator(res / "ui")) {
        const std::string file = "ui/" + entry.path().filename().string();
        std::string error;
        // A layout that does not parse fails the test but does not stop the loop, so the remaining
        // files are still checked in the same run.
        if (const std::optional<LayoutData> layout = LayoutData::parse(readText(entry.path()), file, &error))
            faces.check(*layout, file, faults);
        else
            ADD_FAILURE() << error;
    }
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(ButtonFaces, AWordBelongsOnAPlainShapeOnly) {
    Placeholders pictures;
    ASSERT_TRUE(pictures.loadFromString(
        R"({"pictures": {"imgs/play.png": {"glyph": "▶️"}, "imgs/plain.png": {}}})", "test manifest"));
    const PictureFolder folder;
    ASSERT_FALSE(folder.path.empty());
    // The temporary stream closes at the end of the statement, so the file is on disk before the
    // checks. Its content does not matter, because only its existence is tested.
    std::ofstream(folder.path / "imgs/drawn.png") << "png";
    const ButtonFaces faces(folder.path, pictures);
    struct Case {
        std::string button;
        bool fault;
    };
    // Each faulty case has exactly one icon among its slots. In the second, plain.png has no glyph
    // and no file, but the pressed play.png has a glyph, so the count is 1. The unlisted picture
    // has neither an entry nor a file and must pass with its title.
    const std::vector<Case> cases = {
        {R"("picture": "imgs/play.png", "text": "PLAY")", true},
        {R"("picture": "imgs/plain.png", "pressed": "imgs/play.png", "text": "PLAY")", true},
        {R"("picture": "imgs/drawn.png", "text": "PLAY")", true},
        {R"("picture": "imgs/play.png")", false},
        {R"("picture": "imgs/plain.png", "text": "PLAY")", false},
        {R"("picture": "imgs/unlisted.png", "text": "PLAY")", false},
        {R"("picture": "imgs/play.png", "text": "")", false},
    };
    for (const Case& each : cases) {
        // The button is a child of a panel and not the root, so a fault is found only if the walk
        // goes down into children.
        const std::string text =
            R"({"format": "layout/1", "root": {"kind": "panel", "children": [{"kind": "button", )" +
            each.button + "}]}}";
        std::string error;
        const std::optional<LayoutData> layout = LayoutData::parse(text, "ui/Case.csb", &error);
        ASSERT_TRUE(layout) << error;
        std::vector<std::string> faults;
        faces.check(*layout, "ui/Case.csb", faults);
        EXPECT_EQ(faults.size(), each.fault ? 1u : 0u) << each.button << "\n" << joined(faults);
    }
}

} // namespace

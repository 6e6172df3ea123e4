#include "LabelledPictures.h"

#include "FaultLines.h"

#include <gtest/gtest.h>

namespace {

// No picture a child meets is a flat shape that needs its name written on it.
TEST(LabelledPictures, EveryPictureTheGameShowsHasAFileAGlyphOrADrawing) {
    std::vector<std::string> faults = LabelledPictures(std::string(QUILLOP_SOURCE_DIR) + "/res").check();
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// A plain colour entry is no picture of anything; a glyph, a drawing, a file or a sheet frame is.
TEST(LabelledPictures, ReportsEachFlatPictureWithItsFileAndNode) {
    std::vector<std::string> faults =
        LabelledPictures(std::string(QUILLOP_SOURCE_DIR) + "/tests/fixtures/layout/pictures").check();
    const std::string flat = "\" has no file, glyph or drawing: it would draw as a labelled placeholder";
    const std::vector<std::string> expected = {
        "ui/UI_Pictures.csb: root.children[3](Img_Plain): \"imgs/plain.png" + flat,
        "ui/UI_Pictures.csb: root.children[5](Btn_Go): \"imgs/unlisted.png" + flat,
        "ui/UI_Pictures.csb: root.children[5](Btn_Go): \"imgs/set/flat.png" + flat,
        "ui/UI_Pictures.csb: root.children[5](Btn_Go) timeline frame 10: \"imgs/plain.png" + flat,
        "skeleton/kid/kid.atlas: region \"body\": \"skeleton/kid/body.png" + flat,
        "config/Module.json row 0 \"IconSmall\": \"imgs/small.png" + flat,
    };
    EXPECT_EQ(faults, expected) << joined(faults);
}

} // namespace

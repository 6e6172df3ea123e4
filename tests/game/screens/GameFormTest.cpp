/*
 * Pages through the picture form with its two arrows and checks the counter text against the
 * picture shown, then checks the list of files behind the pages. The form is found through its
 * node names, so renaming a node in the layout breaks these tests.
 */
#include "GUI/Screens/GameForm.h"
#include "UI/ImageView.h"
#include "UI/TextAtlas.h"
#include "game/screens/ScreenTestSupport.h"

namespace {

class GameFormTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        _form = GameForm::createInst();
        ASSERT_NE(_form, nullptr);
        _scene->addChild(_form);
        _harness.step();
    }
    std::string counter() const {
        auto* label = findAs<engine::ui::TextAtlas>("AtlasLabel_1");
        return label ? label->getString() : "";
    }
    std::string picture() const {
        auto* image = findAs<engine::ui::ImageView>("Image_3");
        return image ? image->getRenderFile() : "";
    }
    GameForm* _form = nullptr;
};

TEST_F(GameFormTest, OpensOnTheFirstPageAndTheArrowsStopAtBothEnds) {
    EXPECT_EQ(counter(), "1/39");
    EXPECT_EQ(picture(), "res/preview/0.jpg");
    tapNode("Image_2");
    EXPECT_EQ(counter(), "1/39");
    // 44 taps where 38 reach page 39: the last six must leave the page where it is.
    for (int page = 2; page <= 45; ++page)
        tapNode("Image_1");
    EXPECT_EQ(counter(), "39/39");
    EXPECT_EQ(picture(), "preview/48.jpg");
    tapNode("Image_2");
    EXPECT_EQ(counter(), "38/39");
    EXPECT_EQ(picture(), "preview/47.jpg");
}

TEST(GameFormFiles, ThePreviewListRunsInItsFixedOrder) {
    ASSERT_EQ(fileCount, 39);
    EXPECT_EQ(files[2], "res/preview/2.jpg");
    // The indices checked are those where the file numbers jump: the list is not sorted, 28 comes
    // before 20.
    EXPECT_EQ(files[3], "preview/10.jpg");
    EXPECT_EQ(files[20], "preview/28.jpg");
    EXPECT_EQ(files[21], "preview/20.jpg");
    EXPECT_EQ(files[22], "preview/31.jpg");
    EXPECT_EQ(files[38], "preview/48.jpg");
}

} // namespace

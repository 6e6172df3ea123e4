/*
 * Runs DataChecker over the shipped resources and over fixture folders that are good, broken, or
 * wrong in one particular way. The shipped data and the good fixtures must give no faults. The
 * other fixtures pin down which faults appear, from loose fragments in one test to the exact list
 * and order in another. Each test calls check() before filesChecked(), because the count is filled
 * in during the check.
 */
#include "DataChecker.h"

#include "FaultLines.h"

#include <gtest/gtest.h>

namespace {

// The game's own data: a broken file must never reach a player.
TEST(DataCheck, EveryDataFileUnderResReads) {
    DataChecker checker(std::string(QUILLOP_SOURCE_DIR) + "/res");
    std::vector<std::string> errors = checker.check();
    EXPECT_TRUE(errors.empty()) << joined(errors);
    // No errors alone would also be the result of a folder where nothing was recognised, so at
    // least one file must have been read.
    EXPECT_GE(checker.filesChecked(), 1u); // the placeholder manifest at least
}

TEST(DataCheck, GoodFilesOfEveryKindPass) {
    DataChecker checker(std::string(QUILLOP_SOURCE_DIR) + "/tests/fixtures/layout/good");
    std::vector<std::string> errors = checker.check();
    EXPECT_TRUE(errors.empty()) << joined(errors);
    // The exact count catches a kind of file that the checker has silently stopped recognising. A
    // new file of a checked kind in this folder changes the number.
    EXPECT_EQ(checker.filesChecked(), 6u);
}

TEST(DataCheck, ReportsEachBrokenFileWithItsNode) {
    DataChecker checker(std::string(QUILLOP_SOURCE_DIR) + "/tests/fixtures/layout/broken");
    std::vector<std::string> errors = checker.check();
    // These are fragments, not whole lines, so the readers' own wording can change without
    // breaking the test. Their order here does not matter.
    std::vector<std::string> expected = {
        "imgs/placeholders.json",
        "skeleton/bad.atlas",
        "skeleton/bad.json",
        "ui/Bad.csb: root.children[0](Img_A).opacity",
        "ui/Dangling.csb: root.children[0](Particle_Gone): \"effect/gone.plist\" not found",
        "effect/bad.plist",
        "config/Sound.json: SoundID 2: \"sound/gone.ogg\" not found",
        "config/Sound.json: SoundID 3: \"sound/bad.ogg\" does not decode",
    };
    // Equal sizes rule out extra faults, which the search below would not notice. It is an
    // assertion, so a wrong count stops here and prints the full list.
    ASSERT_EQ(errors.size(), expected.size()) << joined(errors);
    for (const std::string& fragment : expected) {
        bool found = false;
        for (const std::string& error : errors)
            found = found || error.find(fragment) != std::string::npos;
        EXPECT_TRUE(found) << fragment << " missing from:\n" << joined(errors);
    }
}

// Files that tables and layouts name, and the animations and skins they name in those files.
TEST(DataCheck, ReportsEveryNamedFileAndNameThatIsMissing) {
    DataChecker checker(std::string(QUILLOP_SOURCE_DIR) + "/tests/fixtures/layout/tables");
    std::vector<std::string> errors = checker.check();
    // Order matters here. Table faults come first because the checker runs the tables before it
    // visits the files, which is why the ui/Node.csb lines are last. Rows count from 0 and are
    // separate from the ID: "row 1 (ID 5)" is the second row.
    const std::vector<std::string> expected = {
        "config/Ani.json row 1 (ID 5): \"ui/Gone.csb\" not found",
        "config/Ani.json row 2 (ID 6): ui/Ani_Tool_Bad.csb: no animation \"aniMissing\" in its timeline",
        "config/Item.json row 0 (ID 1): ui/Ani_Tool_Bad.csb: no animation \"aniTouch\" in its timeline",
        "config/Item.json row 0 (ID 1): ui/Ani_Tool_Bad.csb: no animation \"aniDraging\" in its timeline",
        "config/Item.json row 0 (ID 1): ui/Ani_Tool_Bad.csb: no animation \"aniRelease\" in its timeline",
        "config/Item.json row 0 (ID 1): ui/Ani_Tool_Bad.csb: no animation \"aniTrigger\" in its timeline",
        "config/Item.json row 0 (ID 1): ui/Ani_Tool_Bad.csb: no animation \"aniTriggerStand\" in its "
        "timeline",
        "config/Item.json row 0 (ID 1): ui/Ani_Tool_Bad.csb: \"aniHit\" holds 2 \"OnHit\" events, not one",
        "config/Item.json row 1 (ID 2): no Ani row of ArmatureID 999",
        "config/Role.json row 0 (ID 0): \"skeleton/gone.atlas\" not found",
        "config/Role.json row 0 (ID 0): skeleton/hero.json: no animation \"clap\"",
        "config/Window.json row 0 (WindowID 20): skeleton/hero.json: no animation \"fixed\"",
        "config/Gather.json row 0 (ID 1): \"sheets/gone.plist\" not found",
        "config/Gather.json row 3: not an object",
        "ui/Node.csb: root.children[0](Skeleton_Hero): no animation \"fly\"",
        "ui/Node.csb: root.children[0](Skeleton_Hero): no skin \"09\"",
    };
    EXPECT_EQ(errors, expected) << joined(errors);
}

TEST(DataCheck, GlyphsTheEmojiFontLacksAreFaults) {
    DataChecker checker(std::string(QUILLOP_SOURCE_DIR) + "/tests/fixtures/layout/glyphs");
    std::vector<std::string> errors = checker.check();
    // The lines below index errors[0] to errors[2], so the count has to be certain first.
    ASSERT_EQ(errors.size(), 3u) << joined(errors);
    // The manifest is read before its glyphs are looked up in the font, so the fault from reading
    // comes ahead of the font's.
    EXPECT_NE(errors[0].find("\"imgs/two.png\": bad or unknown field \"glyph\""), std::string::npos)
        << errors[0];
    // A plain letter is accepted as a glyph when the manifest is read; only the lookup in the
    // emoji font rejects it.
    EXPECT_NE(
        errors[1].find("imgs/placeholders.json: \"imgs/letter.png\": the emoji font has no glyph \"Q\""),
        std::string::npos)
        << errors[1];
    EXPECT_NE(errors[2].find("\"imgs/nothing/*\""), std::string::npos) << errors[2];
}

} // namespace

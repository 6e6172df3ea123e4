#include "Render/EmojiFont.h"
#include "Render/Image.h"
#include "Render/TextRasterizer.h"
#include "Render/TtfSupport.h"
#include "RenderTestSupport.h"

#include <fstream>
#include <functional>

using engine::Image;
using engine::KeptTtfPictures;
using engine::RefPtr;

namespace {

class KeptTtfPicturesTest : public RenderTest {
protected:
    // The folder is only named here, not created: the store has to make it when it first keeps
    // something.
    void SetUp() override {
        RenderTest::SetUp();
        _folder = tempDir() / "kept";
        _font = (tempDir() / "font.ttf").string();
        writeFont("one font");
        store().setFolder(_folder.string());
    }
    void TearDown() override {
        // The store is a singleton that outlives the test, so it must let go of the folder before
        // the base class deletes it.
        store().setFolder({});
        RenderTest::TearDown();
    }
    static KeptTtfPictures& store() { return KeptTtfPictures::getInstance(); }
    // The store only reads the font file's size and time.
    void writeFont(const std::string& text) const { std::ofstream(_font, std::ios::trunc) << text; }
    // One row of three RGBA pixels, 12 different bytes, so any shifted or swapped byte shows. The
    // RefPtr keeps the image alive while the caller uses it.
    static RefPtr<Image> picture() {
        Image* image = Image::create();
        const uint8_t pixels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        image->initWithRawData(3, 1, pixels);
        return RefPtr<Image>(image);
    }
    std::size_t keptFiles() const {
        std::error_code error;
        auto files = std::filesystem::directory_iterator(_folder, error);
        // A folder that does not exist sets the error and counts as zero files.
        return error ? 0 : static_cast<std::size_t>(std::distance(begin(files), end(files)));
    }
    static bool samePixels(const Image& a, const Image& b) {
        // Dimensions are compared too, because a 3 x 1 and a 1 x 3 picture could hold identical
        // bytes.
        return a.getWidth() == b.getWidth() && a.getHeight() == b.getHeight() &&
               std::equal(a.getData(), a.getData() + a.getDataLength(), b.getData(),
                          b.getData() + b.getDataLength());
    }

    std::filesystem::path _folder;
    std::string _font;
};

TEST_F(KeptTtfPicturesTest, AKeptPictureIsFoundWithItsPixels) {
    store().keep(_font, "text 36 0 Loading...", *picture());
    RefPtr<Image> found(store().find(_font, "text 36 0 Loading..."));
    ASSERT_TRUE(found);
    EXPECT_TRUE(samePixels(*found, *picture()));
    EXPECT_TRUE(_lines.empty());
}

// Each case spoils what was kept, or asks for something else: nothing is found.
TEST_F(KeptTtfPicturesTest, NothingIsFoundForAnotherDrawingFontOrADamagedFile) {
    const std::string what = "glyph 180x180 🔨";
    // Cuts the last byte off each kept file.
    auto damage = [this] {
        for (const auto& file : std::filesystem::directory_iterator(_folder))
            std::filesystem::resize_file(file.path(), std::filesystem::file_size(file.path()) - 1);
    };
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::string asked;
    };
    const Case cases[] = {
        {"another drawing", [] {}, "glyph 90x90 🔨"},
        {"the font file changed", [this] { writeFont("another font, longer"); }, what},
        {"the font file gone", [this] { std::filesystem::remove(_font); }, what},
        {"the file cut short", damage, what},
    };
    // Every case starts from the original font and no folder, so damage from one cannot explain
    // the result of the next. The replacement font is 20 bytes against 8, so the change shows in
    // the size even if the file times are equal.
    for (const Case& c : cases) {
        writeFont("one font");
        std::filesystem::remove_all(_folder);
        store().keep(_font, what, *picture());
        ASSERT_EQ(keptFiles(), 1u) << c.name;
        c.spoil();
        EXPECT_EQ(store().find(_font, c.asked), nullptr) << c.name;
    }
}

TEST_F(KeptTtfPicturesTest, WithoutAFolderOrAFontNothingIsKept) {
    store().keep(_font + ".missing", "text 36 0 Q", *picture());
    EXPECT_EQ(keptFiles(), 0u);
    store().setFolder({});
    store().keep(_font, "text 36 0 Q", *picture());
    EXPECT_EQ(store().find(_font, "text 36 0 Q"), nullptr);
    // The test's own path still names the old folder, so this shows that nothing was written there
    // after the store lost it.
    EXPECT_EQ(keptFiles(), 0u);
}

// A second drawer (a later start) takes the picture the first one kept, pixel for pixel.
TEST_F(KeptTtfPicturesTest, GlyphsAndTextsAreKeptOnceAndTakenAsDrawn) {
    ASSERT_TRUE(engine::TextureCache::getInstance().getEmojiFont().isAvailable());
    struct Case {
        const char* name;
        std::function<Image*()> draw;
    };
    const Case cases[] = {
        {"glyph", [] { return engine::EmojiFont().render("🔨", 120, 100); }},
        {"text", [] { return engine::TextRasterizer().render("Loading...", "", 36, 400); }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(_folder);
        // Every call builds a new drawer, so the second picture cannot come from the first
        // drawer's memory.
        RefPtr<Image> drawn(c.draw());
        ASSERT_TRUE(drawn) << c.name;
        EXPECT_EQ(keptFiles(), 1u) << c.name;
        RefPtr<Image> taken(c.draw());
        ASSERT_TRUE(taken) << c.name;
        EXPECT_TRUE(samePixels(*drawn, *taken)) << c.name;
        // Still one file: the second draw asked under the same description and added nothing.
        EXPECT_EQ(keptFiles(), 1u) << c.name;
    }
}

} // namespace

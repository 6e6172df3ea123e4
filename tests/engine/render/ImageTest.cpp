/*
 * Exercises picture decoding, saving and raw-pixel loading through Image, then what a Texture
 * keeps of the Image it is made from. Inputs are the quad.png fixture, found through the search
 * path RenderTest sets, and an 8 x 8 two-colour picture built in memory. Saved files go into the
 * test's temporary folder and are read back to compare pixels. Failure cases check the return
 * value, and several also count the recorded log lines that name the input.
 */
#include "Render/Image.h"
#include "Render/Texture.h"
#include "RenderTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <vector>

using engine::Color4B;
using engine::Image;

namespace {

class ImageTest : public RenderTest {
protected:
    // 8 x 8: top half red, bottom half blue, alpha 100 everywhere.
    static Image* twoBands() {
        // Rows are appended from y = 0 down, four bytes a pixel, so the buffer ends up 8 * 8 * 4 =
        // 256 bytes long with the red rows first.
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                Color4B c = y < 4 ? Color4B(255, 0, 0, 100) : Color4B(0, 0, 255, 100);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        Image* image = Image::create();
        // A fatal ASSERT compiles only in functions returning void, so a helper that returns the
        // image has to use EXPECT.
        EXPECT_TRUE(image->initWithRawData(8, 8, rgba.data()));
        return image;
    }
    static bool near(Color4B a, Color4B b) {
        // Byte channels promote to int before subtracting, so a difference may be negative and abs
        // is needed. Colours may drift by up to 11 per channel for lossy formats, but alpha must
        // match exactly.
        return std::abs(a.r - b.r) < 12 && std::abs(a.g - b.g) < 12 && std::abs(a.b - b.b) < 12 && a.a == b.a;
    }
};

// quad.png (written by hand, not by stb): top row red, green, blue; bottom row white, black, translucent.
TEST_F(ImageTest, PngDecodesToRgbaRowsTopDown) {
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithFile("imgs/quad.png"));
    EXPECT_EQ(image->getWidth(), 3);
    EXPECT_EQ(image->getHeight(), 2);
    EXPECT_EQ(image->getDataLength(), 3u * 2u * 4u);
    EXPECT_EQ(image->getPixel(0, 0), Color4B(255, 0, 0, 255));
    EXPECT_EQ(image->getPixel(2, 0), Color4B(0, 0, 255, 255));
    EXPECT_EQ(image->getPixel(0, 1), Color4B(255, 255, 255, 255));
    EXPECT_EQ(image->getPixel(2, 1), Color4B(10, 20, 30, 128));
    // Pixel (1, 1) is number 1 * 3 + 1 = 4 in a picture 3 wide, so its green channel is byte 4 * 4
    // + 1 = 17.
    EXPECT_EQ(image->getData()[4 * 4 + 1], 0); // (1, 1) black, read straight from the buffer
}

TEST_F(ImageTest, PixelsOutsideReadTransparent) {
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithFile("imgs/quad.png"));
    // Each point lies just one step past a different edge of the 3 x 2 picture: left, top, right
    // and bottom.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}}) {
        EXPECT_EQ(image->getPixel(x, y), Color4B(0, 0, 0, 0)) << x << "," << y;
    }
    EXPECT_EQ(Image::create()->getPixel(0, 0), Color4B(0, 0, 0, 0));
}

TEST_F(ImageTest, PngSaveKeepsAlphaAndRowOrderAtEitherCompression) {
    for (auto [name, compression] : {std::pair{"small.png", Image::PngCompression::Small},
                                     std::pair{"fast.png", Image::PngCompression::Fast}}) {
        std::string path = (tempDir() / name).string();
        ASSERT_TRUE(twoBands()->saveToFile(path, false, compression)) << name;
        Image* back = Image::create();
        ASSERT_TRUE(back->initWithFile(path)) << name;
        // Columns are uniform, so only the row matters: a picture written upside down would swap
        // red and blue between rows 0 and 7.
        EXPECT_EQ(back->getPixel(3, 0), Color4B(255, 0, 0, 100)) << name;
        EXPECT_EQ(back->getPixel(3, 7), Color4B(0, 0, 255, 100)) << name;
    }
}

TEST_F(ImageTest, JpegSaveDropsAlphaAndDecodesBack) {
    std::string path = (tempDir() / "bands.jpg").string();
    ASSERT_TRUE(twoBands()->saveToFile(path, true));
    std::ifstream file(path, std::ios::binary);
    char magic[2] = {};
    file.read(magic, 2);
    // JPEG data starts with the bytes FF D8, which proves the format without trusting the file
    // name. The cast matters where char is signed, since 0xFF would read as -1.
    EXPECT_EQ(static_cast<unsigned char>(magic[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(magic[1]), 0xD8);

    Image* back = Image::create();
    ASSERT_TRUE(back->initWithFile(path));
    EXPECT_EQ(back->getWidth(), 8);
    // Rows 1 and 6 stay clear of the red and blue border between rows 3 and 4, where lossy
    // compression blurs most. Alpha comes back as 255 although 100 went in.
    EXPECT_TRUE(near(back->getPixel(3, 1), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(back->getPixel(3, 6), Color4B(0, 0, 255, 255)));
}

TEST_F(ImageTest, BadInputFailsWithALogLine) {
    const uint8_t garbage[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(Image::create()->initWithBytes(garbage, sizeof garbage, "garbage.png"));
    EXPECT_EQ(linesMentioning("garbage.png"), 1);

    // A valid PNG signature and header cut short.
    std::vector<uint8_t> png = engine::FileUtils::getInstance().getDataFromFile("imgs/quad.png");
    // The PNG signature takes 8 bytes and the header chunk 25, so 40 bytes end 7 bytes into the
    // next chunk.
    png.resize(40);
    EXPECT_FALSE(Image::create()->initWithBytes(png.data(), png.size(), "cut.png"));
    EXPECT_EQ(linesMentioning("cut.png"), 1);

    EXPECT_FALSE(Image::create()->initWithFile("imgs/absent.png"));
    EXPECT_EQ(linesMentioning("imgs/absent.png"), 1);
    // An image that never received pixels has nothing to save, and saving does not create a
    // missing parent folder.
    EXPECT_FALSE(Image::create()->saveToFile((tempDir() / "empty.png").string(), false));
    EXPECT_FALSE(twoBands()->saveToFile((tempDir() / "no_such_dir" / "x.png").string(), false));
}

TEST_F(ImageTest, RawDataNeedsAPlausibleSize) {
    const uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_FALSE(Image::create()->initWithRawData(0, 1, pixel));
    EXPECT_FALSE(Image::create()->initWithRawData(1, -1, pixel));
    EXPECT_FALSE(Image::create()->initWithRawData(1, 1, nullptr));
    // This size would need 40,000,000,000 bytes, more than 32 bits can count. It has to be refused
    // before any copying, because the pointer covers only four bytes.
    EXPECT_FALSE(Image::create()->initWithRawData(100000, 100000, pixel));
    Image* one = Image::create();
    ASSERT_TRUE(one->initWithRawData(1, 1, pixel));
    EXPECT_EQ(one->getPixel(0, 0), Color4B(1, 2, 3, 4));

    // Pixels handed over must be exactly the picture's; a wrong count leaves the image as it was.
    EXPECT_FALSE(one->initWithRawData(2, 1, std::vector<uint8_t>{9, 9, 9, 9}));
    // Zero bytes do match 0 x 0, so the count alone is not enough: the dimensions must be refused
    // too.
    EXPECT_FALSE(one->initWithRawData(0, 0, std::vector<uint8_t>{}));
    EXPECT_EQ(one->getWidth(), 1);
    EXPECT_EQ(one->getPixel(0, 0), Color4B(1, 2, 3, 4));
    ASSERT_TRUE(one->initWithRawData(1, 2, std::vector<uint8_t>{5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(one->getPixel(0, 1), Color4B(9, 10, 11, 12));
}

TEST_F(ImageTest, TextureKeepsPixelsAndMarksItselfDirty) {
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithFile("imgs/quad.png"));
    engine::Texture* texture = engine::Texture::create(image, "imgs/quad.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), engine::Size(3, 2));
    EXPECT_EQ(texture->getPixel(1, 0), Color4B(0, 255, 0, 255));
    EXPECT_FALSE(texture->isPlaceholder());
    EXPECT_TRUE(texture->isAntiAlias());
    EXPECT_TRUE(texture->isDirty());

    texture->setGLName(7);
    // Clearing the flag by hand puts the texture in the state after an upload, so the next checks
    // show which calls set it again.
    texture->setDirty(false);
    texture->setAntiAliasTexParameters(); // unchanged filter: no new upload
    EXPECT_FALSE(texture->isDirty());
    texture->setAliasTexParameters();
    EXPECT_TRUE(texture->isDirty());
    EXPECT_FALSE(texture->isAntiAlias());
    // Changing the filter asks for another upload but keeps the GL name already assigned.
    EXPECT_EQ(texture->getGLName(), 7u);

    EXPECT_EQ(engine::Texture::create(Image::create(), "empty.png"), nullptr);
    EXPECT_EQ(linesMentioning("empty.png"), 1);
}

} // namespace

#include "GUI/Screens/PhotoForm.h"
#include "Render/Image.h"
#include "Scene/RenderTexture.h"
#include "Scene/Sprite.h"
#include "engine/gl/GLTestSupport.h"

static ::testing::Environment* const glEnvironment = ::testing::AddGlobalTestEnvironment(new GLEnvironment());

namespace {

using engine::Color4B;

// A form registered as the hall that shows one red square in the lower-left of the window.
class RedHall : public Form {
public:
    static RedHall* create() { return initOrRelease(new RedHall()); }
    bool init() override {
        if (!Form::init())
            return false;
        std::vector<uint8_t> pixels(200 * 200 * 4);
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            pixels[i] = pixels[i + 3] = 255;
        engine::Image* image = engine::Image::create();
        image->initWithRawData(200, 200, pixels.data());
        engine::Sprite* square = engine::Sprite::createWithTexture(engine::Texture::create(image, "red"));
        square->setPosition(150, 150);
        addChild(square);
        return true;
    }

private:
    RedHall() : Form(WINDOW_ID_HALL) {}
};

class SnapshotPictureTest : public GLTest {};

TEST_F(SnapshotPictureTest, ThePictureHoldsTheHallAndTheLogoButNotTheLayersAbove) {
    _scene->addChild(RedHall::create(), 1);
    // Something above the hall that must stay out of the picture, as the menu does.
    engine::Sprite* menu = addSprite({0, 0, 255, 255}, {150, 150}, 3);
    ASSERT_NE(menu, nullptr);
    auto* photo = new PhotoForm();
    photo->init();
    photo->autorelease();
    photo->setCapturedForm(WINDOW_ID_HALL);
    photo->show();
    _harness->step();
    ASSERT_NE(photo->getPicture(), nullptr);
    engine::RefPtr<engine::Image> picture(photo->getPicture()->newImage());
    ASSERT_EQ(picture->getWidth(), 960);
    ASSERT_EQ(picture->getHeight(), 640);
    // Rows run top-down: the square is at the bottom left, the logo at the top right.
    EXPECT_THAT(picture->getPixel(150, 640 - 150), NearColor(Color4B(255, 0, 0, 255)));
    const engine::Size logo = engine::Sprite::create(PhotoForm::LOGO_FILE)->getContentSize();
    const int logoX = static_cast<int>(960 - 0.6f * logo.width);
    const int logoY = static_cast<int>(0.7f * logo.height);
    EXPECT_GT(picture->getPixel(logoX, logoY).a, 0);
    EXPECT_EQ(picture->getPixel(480, 320).a, 0) << "nothing but the hall and the logo is drawn";
}

} // namespace

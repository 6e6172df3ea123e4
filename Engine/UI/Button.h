#pragma once

#include "UI/Picture.h"
#include "UI/TextProperties.h"
#include "UI/Widget.h"

#include <string>

namespace engine::ui {

// A button with normal, pressed and disabled pictures and an optional title. Touch is on from the
// start. No press zoom: the game animates presses itself. The size follows the normal picture.
class Button : public Widget {
public:
    ENGINE_CREATE_FUNC(Button)
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;

    // Empty names leave that picture as it was.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const Picture& getNormalPicture() const { return _normal; }
    const Picture& getPressedPicture() const { return _pressed; }
    const Picture& getDisabledPicture() const { return _disabled; }
    // What to draw now: disabled, pressed while held inside, else normal (normal stands in for a
    // picture that was never loaded).
    const Picture& getCurrentPicture() const;

    // A disabled button shows its disabled picture and takes no touches (its touch is switched).
    void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }

    void setTitleText(const std::string& text) { _title.text = text; }
    const std::string& getTitleText() const { return _title.text; }
    void setTitleFontName(const std::string& fontName) { _title.fontName = fontName; }
    void setTitleFontSize(float size) { _title.fontSize = size; }
    void setTitleColor(const Color4B& color) { _title.color = color; }
    // Centred on the button.
    const TextProperties& getTitleProperties() const { return _title; }

    // The current picture with the title centred over it.
    void draw(Canvas& canvas, const AffineTransform& transform) const override;

protected:
    Button() = default;
    std::optional<Size> getPictureSize() const override;
    Widget* createCloneInstance() const override { return Button::create(); }
    void copySpecialProperties(const Widget* source) override;

private:
    void loadInto(Picture& picture, const std::string& file, TextureResType type);

    Picture _normal;
    Picture _pressed;
    Picture _disabled;
    bool _enabled = true;
    TextProperties _title;
};

} // namespace engine::ui

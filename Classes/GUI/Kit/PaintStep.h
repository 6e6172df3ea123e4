#pragma once

#include "Base/Ref.h"
#include "GUI/Kit/MiniGameKit.h"
#include "Render/GLProgramState.h"
#include "Scene/DrawNode.h"
#include "Scene/RenderTexture.h"

#include <functional>
#include <string>
#include <vector>

// The finger-painting step: a tray of five buckets slides in; dragging a bucket paints discs from
// its tip ("Img_Paint_Dot") into a render texture clipped to the part's outline, shown in the colour
// of the bucket held last. When a release leaves more than `threshold` of the picture's rectangle
// painted (every pixel counted once, inside and outside the outline), the buckets take no more
// touches, the tray slides out, the whole part takes the colour, the bucket's index is kept as a
// Player parameter, and `finished` runs once.
class PaintStep {
public:
    struct Config {
        // "Img_PaintTools": holds the buckets.
        engine::Node* tray = nullptr;
        std::string bucketPattern = "Img_Paint_%d";
        int buckets = 5;
        engine::ui::ImageView* part = nullptr;
        // Picture that gives the stencil (and, unless sizeFromPart, the size); empty: the part's own.
        std::string picture;
        bool sizeFromPart = false;
        float threshold = 0.3f;
        std::string parameterKey;
        // Sounds when a bucket is picked up and put down; 0 plays nothing.
        int pickUpSound = 0;
        int putDownSound = 0;
        std::function<void()> finished;
    };

    static constexpr const char* SHADER = "shader/Shader_ChangeColor.fsh";
    static constexpr float BRUSH_RADIUS = 50.0f;

    PaintStep(MiniGameKit& kit, Config config);

    // Tray in to Dot3, buckets armed, the render texture and its clip built on the part.
    void open();
    // Share of the texture's pixels with alpha above 0 exceeds the threshold (strictly).
    bool checkPaintColor() const;
    double coverage() const;
    int chosenIndex() const { return _chosenIndex; }
    bool isPainted() const { return _painted; }
    engine::RenderTexture* renderTexture() const { return _canvas.get(); }

    // The touch handler of every bucket.
    void onTouchPaintToolsCallback(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

private:
    void buildCanvas();
    void pickUp(engine::ui::Widget* bucket);
    void paintFrom(engine::ui::Widget* bucket);
    void putDown(engine::ui::Widget* bucket);
    void showOthers(engine::ui::Widget* held, bool show);
    void colour(int isFill);
    void finish();

    MiniGameKit& _kit;
    Config _config;
    std::vector<engine::ui::Widget*> _buckets;
    engine::RefPtr<engine::RenderTexture> _canvas;
    engine::RefPtr<engine::DrawNode> _brush;
    engine::RefPtr<engine::GLProgramState> _programState;
    int _chosenIndex = 0;
    bool _painted = false;
};

#pragma once

#include "GUI/Form.h"
#include "GUI/LayoutNodes.h"

#include <array>
#include <string>

namespace engine {
class Scene;
namespace ui {
class TextAtlas;
}
} // namespace engine

// The preview pictures, in page order; the first three name the resource folder itself.
extern const int fileCount;
extern const std::array<std::string, 39> files;

// A page viewer over the preview pictures: one picture, a "page/pages" counter and two arrows.
// Nothing in the game opens it.
class GameForm : public Form {
public:
    static engine::Scene* scene();
    // Null when the initialisation fails.
    static GameForm* createInst();

    bool init() override;
    // Shows the page of the current index; the form's refresh(object) stays as it is.
    using Form::refresh;
    void refresh();
    int getPageIndex() const { return _pageIndex; }

    static constexpr const char* LAYOUT_FILE = "UITest.csb";

private:
    GameForm() : Form(WINDOW_ID_HOME) {}

    void createUI();
    void turnPage(int step);

    LayoutNodes _layout;
    engine::ui::TextAtlas* _counter = nullptr;
    int _pageIndex = 0;
};

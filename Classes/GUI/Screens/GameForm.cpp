/*
 * Steps through a fixed list of pictures and keeps the counter in line with the one shown. Both
 * arrows feed turnPage, which limits the index and calls refresh; refresh alone writes to the
 * screen. The list is filled once at program start and only read afterwards.
 */
#include "GUI/Screens/GameForm.h"

#include "Scene/Scene.h"
#include "UI/ImageView.h"
#include "UI/TextAtlas.h"

#include <algorithm>
#include <cstdio>

namespace {

// The ranges must add up to the array's size, because the writes are not bounds-checked: 3 first
// pictures, then 9, 9, 1, 8 and 9 make 39. A changed range needs a changed size and fileCount too.
std::array<std::string, 39> previewFiles() {
    std::array<std::string, 39> list;
    std::size_t next = 0;
    for (int i = 0; i <= 2; ++i)
        list[next++] = "res/preview/" + std::to_string(i) + ".jpg";
    auto addRange = [&](int first, int last) {
        for (int i = first; i <= last; ++i)
            list[next++] = "preview/" + std::to_string(i) + ".jpg";
    };
    addRange(10, 18);
    addRange(20, 28);
    addRange(20, 20);
    addRange(31, 38);
    addRange(40, 48);
    return list;
}

} // namespace

// The extern declarations in the header give these two constants external linkage; without them a
// namespace-level const would be private to its source file.
const int fileCount = 39;
const std::array<std::string, 39> files = previewFiles();

engine::Scene* GameForm::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (GameForm* form = createInst())
        scene->addChild(form);
    return scene;
}

GameForm* GameForm::createInst() {
    return initOrRelease(new GameForm());
}

bool GameForm::init() {
    if (!Form::init())
        return false;
    createUI();
    return true;
}

void GameForm::createUI() {
    _pageIndex = 0;
    _layout = LayoutNodes::loadInto(this, LAYOUT_FILE);
    // Makes a handler for a given step, so both arrows share one body and differ only in -1 and
    // +1.
    auto onRelease = [this](int step) {
        return [this, step](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED)
                turnPage(step);
        };
    };
    if (auto* back = _layout.find<engine::ui::Widget>("Image_2"))
        back->addTouchEventListener(onRelease(-1));
    if (auto* forward = _layout.find<engine::ui::Widget>("Image_1"))
        forward->addTouchEventListener(onRelease(1));
    _counter = _layout.find<engine::ui::TextAtlas>("AtlasLabel_1");
    refresh();
}

void GameForm::turnPage(int step) {
    // The ends do not wrap: at index 38 a step forward gives 39, which is cut back to 38, and at 0
    // a step back stays at 0.
    _pageIndex = std::clamp(_pageIndex + step, 0, fileCount - 1);
    refresh();
}

void GameForm::refresh() {
    if (_counter) {
        char text[32];
        // The index counts from 0 and the display from 1, so the first page reads 1/39.
        std::snprintf(text, sizeof text, "%d/%d", _pageIndex + 1, fileCount);
        _counter->setString(text);
    }
    if (auto* picture = _layout.find<engine::ui::ImageView>("Image_3"))
        picture->loadTexture(files[static_cast<std::size_t>(_pageIndex)]);
}

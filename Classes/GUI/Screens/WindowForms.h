#pragma once

#include "GUI/Form.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

// The table of window ids: the form GameScene builds for an id, and the scenes that other screens
// open by id (the title screen, the night). Each form joins the table in its own source file, with
// one line at namespace scope:
//
//     REGISTER_WINDOW_FORM(WINDOW_ID_BASEMENT, BasementForm);
//     REGISTER_WINDOW_SCENE(WINDOW_ID_HOME, HomeForm::scene);
//
// The lines run before main(). The game library is an object library (CMakeLists.txt), so they are
// linked although nothing names them. Ids without an entry build nothing. Engine thread only once
// main() runs.
class WindowForms {
public:
    // A form constructed and initialised, autoreleased; null when its initialisation failed.
    using FormFactory = std::function<Form*()>;
    using SceneFactory = std::function<engine::Scene*()>;

    // False, with a log line, for an id that has an entry already (the first one stays). `layout`: the
    // layout file the form loads, when it has one.
    static bool addForm(int id, FormFactory factory, std::string layout = {});
    static bool addScene(int id, SceneFactory factory);

    static bool hasForm(int id);
    // The layout file the id's form loads (what the next screen shows, to prepare while it loads);
    // empty when it names none.
    static std::string layoutOf(int id);
    // Every id with a form, in order: what a run over all forms walks.
    static std::vector<int> formIds();
    // Null when the id has no form or its initialisation failed.
    static Form* createForm(int id);
    // Null, with a log line, when the id has no scene.
    static engine::Scene* createScene(int id);

    // Puts `factory` in the id's entry (an empty one removes the entry) and gives back what was there:
    // for tests that stand in a form of their own.
    static FormFactory replaceForm(int id, FormFactory factory);
    static SceneFactory replaceScene(int id, SceneFactory factory);

    // Default construction, then init(); released on failure.
    template <typename T> static Form* build() { return Form::initOrRelease(new T()); }
    // The type's LAYOUT or LAYOUT_FILE, else empty.
    template <typename T> static std::string layoutFileOf() {
        if constexpr (requires { T::LAYOUT; })
            return T::LAYOUT;
        else if constexpr (requires { T::LAYOUT_FILE; })
            return T::LAYOUT_FILE;
        else
            return {};
    }
};

#define WINDOW_FORMS_JOIN2(a, b) a##b
#define WINDOW_FORMS_JOIN(a, b) WINDOW_FORMS_JOIN2(a, b)
#define REGISTER_WINDOW_FORM(id, Type)                                                                       \
    namespace {                                                                                              \
    const bool WINDOW_FORMS_JOIN(windowFormRegistered,                                                       \
                                 __LINE__) = WindowForms::addForm(id, &WindowForms::build<Type>,             \
                                                                  WindowForms::layoutFileOf<Type>());        \
    }
#define REGISTER_WINDOW_SCENE(id, factory)                                                                   \
    namespace {                                                                                              \
    const bool WINDOW_FORMS_JOIN(windowSceneRegistered, __LINE__) = WindowForms::addScene(id, factory);      \
    }

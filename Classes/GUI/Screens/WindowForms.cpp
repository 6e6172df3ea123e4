/*
 * Keeps process-wide maps from window ids to the factories of forms and scenes, and a third map
 * with the forms' layout files. Registrations fill them, the create functions look an id up and
 * call its factory, and the replace functions swap an entry and hand back the old one.
 */
#include "GUI/Screens/WindowForms.h"

#include "Base/Log.h"
#include "Scene/Scene.h"

#include <map>

namespace {

// There is one map per factory type. FormFactory and SceneFactory are different types, so the same
// id can have both a form and a scene.
template <typename Factory> std::map<int, Factory>& table() {
    // Built on first use: the registrations run during static initialisation, in any order.
    static std::map<int, Factory> entries;
    return entries;
}

template <typename Factory> bool add(int id, Factory factory, const char* kind) {
    // emplace does not overwrite: for a known id it returns false in second and the first factory
    // stays.
    if (!table<Factory>().emplace(id, std::move(factory)).second) {
        engine::log("WindowForms: a second %s for window id %d ignored", kind, id);
        return false;
    }
    return true;
}

// Built on first use for the same reason as table(): addForm writes to it before main() runs.
std::map<int, std::string>& layouts() {
    static std::map<int, std::string> entries;
    return entries;
}

template <typename Factory> Factory replace(int id, Factory factory) {
    auto& entries = table<Factory>();
    auto entry = entries.find(id);
    // Moving out leaves an unspecified function in the map, but the lines below either overwrite
    // or erase that entry, so it is never called.
    Factory previous = entry == entries.end() ? Factory() : std::move(entry->second);
    if (factory)
        entries[id] = std::move(factory);
    else if (entry != entries.end())
        entries.erase(entry);
    return previous;
}

} // namespace

WindowForms::FormFactory WindowForms::replaceForm(int id, FormFactory factory) {
    // The layout map is not changed: layoutOf still names the file given at registration.
    return replace(id, std::move(factory));
}

WindowForms::SceneFactory WindowForms::replaceScene(int id, SceneFactory factory) {
    return replace(id, std::move(factory));
}

bool WindowForms::addForm(int id, FormFactory factory, std::string layout) {
    // The layout is stored only after the factory was accepted, so a rejected duplicate cannot
    // change the first form's layout.
    if (!add(id, std::move(factory), "form"))
        return false;
    if (!layout.empty())
        layouts()[id] = std::move(layout);
    return true;
}

bool WindowForms::addScene(int id, SceneFactory factory) {
    return add(id, std::move(factory), "scene");
}

bool WindowForms::hasForm(int id) {
    return table<FormFactory>().count(id) > 0;
}

std::string WindowForms::layoutOf(int id) {
    auto entry = layouts().find(id);
    return entry == layouts().end() ? std::string() : entry->second;
}

std::vector<int> WindowForms::formIds() {
    std::vector<int> ids;
    // A std::map walks its keys in ascending order, whatever the order of registration: ids added
    // as 75, 4 come out as 4, 75.
    for (const auto& entry : table<FormFactory>())
        ids.push_back(entry.first);
    return ids;
}

Form* WindowForms::createForm(int id) {
    // Unlike createScene, an unknown id is not logged here.
    auto entry = table<FormFactory>().find(id);
    return entry == table<FormFactory>().end() ? nullptr : entry->second();
}

engine::Scene* WindowForms::createScene(int id) {
    auto entry = table<SceneFactory>().find(id);
    if (entry == table<SceneFactory>().end()) {
        engine::log("WindowForms: no scene for window id %d", id);
        return nullptr;
    }
    return entry->second();
}

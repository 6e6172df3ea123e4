/*
 * Loads the layouts, skeletons, atlases, particle lists and sprite sheets that tables and layouts
 * name, and turns what goes wrong into lines of text. Each loader first goes through read(), which
 * reports an empty name or a missing file, so a parser runs only on a file that is there. Layout,
 * skeleton and atlas parsers hand back an error that gets `where` put in front; the particle and
 * sheet readers speak through the log, which is captured instead.
 */
#include "NamedFiles.h"

#include "Effects/ParticleConfig.h"
#include "Platform/FileUtils.h"
#include "Render/SpriteFrameCache.h"
#include "Skeleton/SkeletonAtlas.h"
#include "Testing/LogCapture.h"

#include <fstream>
#include <sstream>

// The capture must exist before read() runs, or its lines would be missed. They are appended
// afterwards, so they follow any faults that read() itself pushed into the same list.
void collectLogged(const std::function<void()>& read, std::vector<std::string>& errors) {
    engine::LogCapture capture;
    read();
    errors.insert(errors.end(), capture.lines().begin(), capture.lines().end());
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::string> NamedFiles::read(const std::string& name, const std::string& where,
                                            Errors& errors) const {
    if (name.empty()) {
        errors.push_back(where + ": names no file");
        return std::nullopt;
    }
    // A folder fails here too. Without this test a missing file would reach the parser as empty
    // text, since readText reports nothing.
    if (!std::filesystem::is_regular_file(_root / name)) {
        errors.push_back(where + ": \"" + name + "\" not found");
        return std::nullopt;
    }
    return readText(_root / name);
}

std::optional<engine::ui::LayoutData> NamedFiles::layout(const std::string& name, const std::string& where,
                                                         Errors& errors) const {
    std::optional<std::string> text = read(name, where, errors);
    if (!text)
        return std::nullopt;
    std::string error;
    std::optional<engine::ui::LayoutData> layout = engine::ui::LayoutData::parse(*text, name, &error);
    if (!layout)
        errors.push_back(where + ": " + error);
    return layout;
}

std::optional<engine::SkeletonData> NamedFiles::skeleton(const std::string& name, const std::string& where,
                                                         Errors& errors) const {
    std::optional<std::string> text = read(name, where, errors);
    if (!text)
        return std::nullopt;
    std::string error;
    std::optional<engine::SkeletonData> skeleton = engine::SkeletonData::parse(*text, name, 1.0f, &error);
    if (!skeleton)
        errors.push_back(where + ": " + error);
    return skeleton;
}

void NamedFiles::atlas(const std::string& name, const std::string& where, Errors& errors) const {
    std::optional<std::string> text = read(name, where, errors);
    std::string error;
    // Without text, read() has already added its fault, so no second line is wanted.
    if (text && !engine::SkeletonAtlas::parse(*text, name, &error))
        errors.push_back(where + ": " + error);
}

void NamedFiles::particle(const std::string& name, const std::string& where, Errors& errors) const {
    std::optional<std::string> text = read(name, where, errors);
    // parse gets no error string here, so its faults come as logged lines, added without `where`
    // in front.
    if (text)
        collectLogged([&] { engine::ParticleConfig::parse(*text, name); }, errors);
}

// Loaded into the game's own sprite-frame cache (its picture through the texture cache, a
// placeholder while there is no artwork), then taken out again.
void NamedFiles::sheet(const std::string& name, const std::string& where, Errors& errors) const {
    // The text is thrown away: read() serves only to report a missing sheet before the cache is
    // asked for it.
    if (!read(name, where, errors))
        return;
    auto& files = engine::FileUtils::getInstance();
    std::vector<std::string> searchPaths = files.getSearchPaths();
    // The search paths are shared by the whole program, so they point at _root alone for the load
    // and are put back after it; otherwise later lookups would go to the wrong folder.
    files.setSearchPaths({_root.string()});
    engine::LogCapture capture;
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(name);
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(name);
    files.setSearchPaths(searchPaths);
    // The sheet reader's faults name the sheet; a missing picture is a placeholder, no fault.
    for (const std::string& line : capture.lines()) {
        if (line.find(name) != std::string::npos)
            errors.push_back(where + ": " + line);
    }
}

void NamedFiles::expectAnimation(const engine::SkeletonData& skeleton, const std::string& animation,
                                 const std::string& where, Errors& errors) {
    // An empty name is accepted as no animation at all.
    if (!animation.empty() && !skeleton.findAnimation(animation))
        errors.push_back(where + ": no animation \"" + animation + "\"");
}

void NamedFiles::expectSkin(const engine::SkeletonData& skeleton, const std::string& skin,
                            const std::string& where, Errors& errors) {
    if (!skin.empty() && !skeleton.skins.count(skin))
        errors.push_back(where + ": no skin \"" + skin + "\"");
}

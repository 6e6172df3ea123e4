#include "DataChecker.h"

#include "Effects/ParticleConfig.h"
#include "Render/EmojiFont.h"
#include "Render/Placeholders.h"
#include "Skeleton/SkeletonAtlas.h"
#include "Skeleton/SkeletonData.h"
#include "SoundFileCheck.h"
#include "Testing/LogCapture.h"
#include "UI/LayoutData.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

// Readers that report through the log: each line they write is a fault.
template <typename Read> void collectLogged(Read read, std::vector<std::string>& errors) {
    engine::LogCapture capture;
    read();
    errors.insert(errors.end(), capture.lines().begin(), capture.lines().end());
}

void checkReferences(const engine::ui::LayoutNodeData& node, const std::string& fileName,
                     const std::string& path, const std::filesystem::path& root,
                     std::vector<std::string>& errors) {
    for (const std::string* file : {&node.file, &node.atlas}) {
        if (!file->empty() && !std::filesystem::exists(root / *file))
            errors.push_back(fileName + ": " + path + ": \"" + *file + "\" not found");
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        const engine::ui::LayoutNodeData& child = node.children[i];
        std::string childPath = path + ".children[" + std::to_string(i) + "]";
        if (!child.name.empty())
            childPath += "(" + child.name + ")";
        checkReferences(child, fileName, childPath, root, errors);
    }
}

} // namespace

std::vector<std::string> DataChecker::check() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_root)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> errors;
    for (const auto& file : files)
        checkFile(file, errors);
    _filesChecked += SoundFileCheck(_root).check(errors);
    return errors;
}

void DataChecker::checkFile(const std::filesystem::path& file, std::vector<std::string>& errors) const {
    std::string name = std::filesystem::relative(file, _root).generic_string();
    std::string extension = file.extension().string();
    bool skeleton = extension == ".json" && startsWith(name, "skeleton/");
    bool manifest = name == engine::Placeholders::kManifestName;
    if (extension != ".csb" && extension != ".plist" && extension != ".atlas" && !skeleton && !manifest)
        return;
    ++_filesChecked;
    std::string text = readText(file);
    std::string error;
    if (extension == ".csb") {
        checkLayout(name, text, errors);
    } else if (extension == ".plist") {
        collectLogged([&] { engine::ParticleConfig::parse(text, name); }, errors);
    } else if (extension == ".atlas") {
        if (!engine::SkeletonAtlas::parse(text, name, &error))
            errors.push_back(error);
    } else if (skeleton) {
        if (!engine::SkeletonData::parse(text, name, 1.0f, &error))
            errors.push_back(error);
    } else {
        checkManifest(name, text, errors);
    }
}

void DataChecker::checkManifest(const std::string& name, const std::string& text,
                                std::vector<std::string>& errors) const {
    engine::Placeholders placeholders;
    collectLogged([&] { placeholders.loadFromString(text, name); }, errors);
    engine::EmojiFont font;
    collectLogged(
        [&] {
            for (const engine::PlaceholderGlyph& glyph : placeholders.glyphs()) {
                if (!font.hasGlyph(glyph.glyph))
                    errors.push_back(name + ": \"" + glyph.key + "\": the emoji font has no glyph \"" +
                                     glyph.glyph + "\"");
            }
        },
        errors);
}

void DataChecker::checkLayout(const std::string& name, const std::string& text,
                              std::vector<std::string>& errors) const {
    std::string error;
    std::optional<engine::ui::LayoutData> layout = engine::ui::LayoutData::parse(text, name, &error);
    if (!layout) {
        errors.push_back(error);
        return;
    }
    checkReferences(layout->root, name, "root", _root, errors);
}

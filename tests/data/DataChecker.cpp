/*
 * Checks a resource folder by giving each file to the game's reader for its kind and collecting
 * the faults as text lines. The configuration tables are checked first, then the files in sorted
 * order, then the sounds. A layout that parses is also walked node by node, so the files,
 * animations and skins it names are looked up too. Readers that return an error string have it
 * added directly, while for the others the lines they log are collected. A fault in one file does
 * not stop the rest.
 */
#include "DataChecker.h"

#include "NamedFiles.h"
#include "TableReferences.h"

#include "Effects/ParticleConfig.h"
#include "Render/EmojiFont.h"
#include "Render/Placeholders.h"
#include "Skeleton/SkeletonAtlas.h"
#include "Skeleton/SkeletonData.h"
#include "SoundFileCheck.h"
#include "Testing/LogCapture.h"
#include "UI/LayoutData.h"

#include <algorithm>

namespace {

bool startsWith(const std::string& text, const std::string& prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

// Every file a node names reads, and a skeleton node's animation and skin are in its skeleton.
void checkReferences(const engine::ui::LayoutNodeData& node, const std::string& where,
                     const NamedFiles& files, std::vector<std::string>& errors) {
    using Kind = engine::ui::LayoutNodeKind;
    if (node.kind == Kind::PARTICLE) {
        files.particle(node.file, where, errors);
    } else if (node.kind == Kind::SKELETON) {
        files.atlas(node.atlas, where, errors);
        // The animation and skin can be looked up only in a skeleton that was read; otherwise both
        // lookups are skipped.
        if (std::optional<engine::SkeletonData> skeleton = files.skeleton(node.file, where, errors)) {
            NamedFiles::expectAnimation(*skeleton, node.animation, where, errors);
            NamedFiles::expectSkin(*skeleton, node.skin, where, errors);
        }
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        const engine::ui::LayoutNodeData& child = node.children[i];
        // Builds places such as "ui/Node.csb: root.children[0](Skeleton_Hero)"; a child without a
        // name keeps just its index.
        std::string childWhere = where + ".children[" + std::to_string(i) + "]";
        if (!child.name.empty())
            childWhere += "(" + child.name + ")";
        checkReferences(child, childWhere, files, errors);
    }
}

} // namespace

std::vector<std::string> DataChecker::check() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_root)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    // Directory iteration has no set order. Sorting gives the same fault order on each run, which
    // the tests that compare whole lists rely on.
    std::sort(files.begin(), files.end());
    std::vector<std::string> errors;
    TableReferences tables(_root);
    tables.check(errors);
    for (const auto& file : files) {
        // Files the tables use as sheets are left out, since a ".plist" among them would otherwise
        // go to the particle reader.
        if (!tables.sheets().count(std::filesystem::relative(file, _root).generic_string()))
            checkFile(file, errors);
    }
    // The sound check returns how many files it read, and these join the same count.
    _filesChecked += SoundFileCheck(_root).check(errors);
    return errors;
}

void DataChecker::checkFile(const std::filesystem::path& file, std::vector<std::string>& errors) const {
    std::string name = std::filesystem::relative(file, _root).generic_string();
    std::string extension = file.extension().string();
    // Other JSON files, such as those in config/, match neither this nor the manifest, so they
    // leave at the return below without being counted here.
    bool skeleton = extension == ".json" && startsWith(name, "skeleton/");
    bool manifest = name == engine::Placeholders::kManifestName;
    if (extension != ".csb" && extension != ".plist" && extension != ".atlas" && !skeleton && !manifest)
        return;
    // Counted before reading, so a file that turns out broken still counts as checked.
    ++_filesChecked;
    std::string text = readText(file);
    std::string error;
    if (extension == ".csb") {
        checkLayout(name, text, errors);
    } else if (extension == ".plist") {
        // The parsed result is dropped: this reader gets no error string, so its faults are taken
        // from what it logs.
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
    // Looking up glyphs runs under log collection as well, so anything logged meanwhile becomes a
    // fault beside those pushed here.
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
    // The root's place starts with the file name, and each deeper place extends it, so every fault
    // line names its layout.
    checkReferences(layout->root, name + ": root", NamedFiles(_root), errors);
}

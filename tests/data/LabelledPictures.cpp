/*
 * Finds pictures that the game data names but that have no file, no glyph and no drawing. One
 * PictureRule, built from the resource root and the placeholder manifest, makes that decision for
 * all sources. Layouts, atlases and configuration tables are each parsed by their own function,
 * which passes every picture name it finds to the rule together with a readable place. Data that
 * does not parse is passed over, so the result lists picture faults and whatever was logged while
 * the manifest loaded.
 */
#include "LabelledPictures.h"

#include "NamedFiles.h"

#include "Base/JsonFields.h"
#include "Render/Placeholders.h"
#include "Skeleton/SkeletonAtlas.h"
#include "UI/LayoutData.h"

#include <algorithm>
#include <map>

namespace {

using Errors = std::vector<std::string>;

// Decides, for one picture, whether it would show as a labelled placeholder.
class PictureRule {
public:
    PictureRule(const std::filesystem::path& root, Errors& errors) : _root(root) {
        std::string manifest = engine::Placeholders::kManifestName;
        // A folder without a manifest is allowed: nothing is loaded, and the placeholders stay as
        // constructed.
        if (std::filesystem::is_regular_file(root / manifest))
            collectLogged([&] { _placeholders.loadFromString(readText(root / manifest), manifest); }, errors);
    }

    // An unset slot or a picture with its own file passes at once. Otherwise either a glyph or a
    // drawing is enough, and a fault is added only when the style has neither.
    void expect(const std::string& picture, const std::string& where, Errors& errors) const {
        if (picture.empty() || std::filesystem::is_regular_file(_root / picture))
            return;
        engine::PlaceholderStyle style = _placeholders.styleFor(picture);
        if (style.glyph.empty() && style.drawing.empty())
            errors.push_back(where + ": \"" + picture +
                             "\" has no file, glyph or drawing: it would draw as a labelled placeholder");
    }

private:
    // A reference to the caller's path, which must outlive the rule; check() passes its own
    // member.
    const std::filesystem::path& _root;
    engine::Placeholders _placeholders;
};

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder,
                                           const std::string& extension) {
    std::vector<std::filesystem::path> files;
    // A resource folder may lack any of the subfolders. The iterator would throw on a missing one,
    // so an empty list is returned instead.
    if (!std::filesystem::is_directory(folder))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // The extension is compared with its dot and by exact case, so callers pass ".csb" and not
        // "csb".
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    }
    // Sorted so that the faults come in the same order on every run, whatever order the file
    // system lists them in.
    std::sort(files.begin(), files.end());
    return files;
}

// Ids of the nodes that show a picture, and where each node is, for the timeline's picture keys.
void checkNode(const engine::ui::LayoutNodeData& node, const std::string& where, const PictureRule& rule,
               std::map<int, std::string>& placeOfId, Errors& errors) {
    using Kind = engine::ui::LayoutNodeKind;
    // An id of 0 is not recorded. If two nodes share an id, the one visited later keeps the place.
    if (node.id != 0)
        placeOfId[node.id] = where;
    // Only pictures of the LOCAL type are looked up as files of their own; for other types the
    // three names are not checked. Unset pressed or disabled names pass, as the rule ignores empty
    // ones.
    if ((node.kind == Kind::IMAGE || node.kind == Kind::BUTTON) &&
        node.pictureType == engine::ui::TextureResType::LOCAL) {
        for (const std::string* picture : {&node.picture, &node.pressed, &node.disabled})
            rule.expect(*picture, where, errors);
    } else if (node.kind == Kind::TEXT_ATLAS) {
        rule.expect(node.charMap, where, errors);
    }
    for (std::size_t i = 0; i < node.children.size(); ++i) {
        const engine::ui::LayoutNodeData& child = node.children[i];
        std::string childWhere = where + ".children[" + std::to_string(i) + "]";
        if (!child.name.empty())
            childWhere += "(" + child.name + ")";
        checkNode(child, childWhere, rule, placeOfId, errors);
    }
}

void checkLayout(const std::string& name, const std::string& text, const PictureRule& rule, Errors& errors) {
    std::string error;
    std::optional<engine::ui::LayoutData> layout = engine::ui::LayoutData::parse(text, name, &error);
    if (!layout)
        return; // the data check reports it
    std::map<int, std::string> placeOfId;
    // The nodes must be walked before the tracks, because a track knows its node only by id and
    // the walk fills in the places.
    checkNode(layout->root, name + ": root", rule, placeOfId, errors);
    for (const engine::ui::TimelineTrack& track : layout->timeline.tracks) {
        if (track.property != engine::ui::TimelineProperty::PICTURE)
            continue;
        // Each key is checked by itself, so a picture missing in two frames gives two faults. A
        // place reads like "ui/A.csb: root.children[0](Icon) timeline frame 10".
        for (const engine::ui::TimelineKey& key : track.keys)
            rule.expect(key.picture, placeOfId[track.nodeId] + " timeline frame " + std::to_string(key.frame),
                        errors);
    }
}

void checkAtlas(const std::string& name, const std::string& text, const PictureRule& rule, Errors& errors) {
    std::string error;
    std::optional<engine::SkeletonAtlas> atlas = engine::SkeletonAtlas::parse(text, name, &error);
    if (!atlas)
        return;
    // Region pictures are read relative to the atlas's folder.
    for (const auto& [region, found] : atlas->regions)
        rule.expect(found.picture, name + ": region \"" + region + "\"", errors);
}

bool isPictureName(const std::string& text) {
    auto endsWith = [&](const char* suffix) {
        std::string end(suffix);
        // The length test comes first because the subtraction would wrap around on a shorter text.
        // It is strict, so a bare ".png" is no picture name, while "a.png" (5 characters against
        // 4) is compared from position 1 and matches. Upper-case endings do not match.
        return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    return endsWith(".png") || endsWith(".jpg");
}

// A table is a list of rows; every text field that names a picture is one the game shows.
void checkTable(const std::string& name, const std::string& text, const PictureRule& rule, Errors& errors) {
    rapidjson::Document document;
    std::string error;
    // JSON whose top level is not a list is skipped without a fault, as is text that does not
    // parse.
    if (!engine::parseJson(document, text, name, &error) || !document.IsArray())
        return;
    for (rapidjson::SizeType index = 0; index < document.Size(); ++index) {
        const rapidjson::Value& row = document[index];
        // A row that is not an object is passed over but still takes up an index, so the reported
        // row numbers match positions in the file.
        if (!row.IsObject())
            continue;
        for (const auto& field : row.GetObject()) {
            // Only strings directly in the row are looked at; names inside nested lists or objects
            // are not visited.
            if (field.value.IsString() && isPictureName(field.value.GetString()))
                rule.expect(field.value.GetString(),
                            name + " row " + std::to_string(index) + " \"" + field.name.GetString() + "\"",
                            errors);
        }
    }
}

} // namespace

std::vector<std::string> LabelledPictures::check() const {
    Errors errors;
    // Built before any data is read, so faults from loading the manifest come first in the result.
    PictureRule rule(_root, errors);
    auto relative = [&](const std::filesystem::path& file) {
        // The generic form uses forward slashes on every platform, which keeps the names in fault
        // lines the same everywhere.
        return std::filesystem::relative(file, _root).generic_string();
    };
    for (const auto& file : filesIn(_root / "ui", ".csb"))
        checkLayout(relative(file), readText(file), rule, errors);
    for (const auto& file : filesIn(_root / "skeleton", ".atlas"))
        checkAtlas(relative(file), readText(file), rule, errors);
    for (const auto& file : filesIn(_root / "config", ".json"))
        checkTable(relative(file), readText(file), rule, errors);
    return errors;
}

/*
 * Turns the text of a layout file into a node tree plus a timeline, giving no result at all on a
 * fault. LayoutData::parse checks the top level, then NodeReader walks the nodes depth first,
 * filling each one and recording its id. The finished id map goes to the timeline parser, so the
 * tree must be read before the timeline. The JsonFields readers are built on the caller's one
 * error string, and parse tests ok() between stages. Optional members keep an absent key distinct
 * from one written with an ordinary value such as 0 or false.
 */
#include "UI/LayoutData.h"

#include "Base/JsonFields.h"
#include "UI/LayoutJson.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <map>

namespace engine::ui {

namespace {

// Limit for numbers without a tighter range of their own: -ANY to ANY spans the finite floats.
constexpr float ANY = FLT_MAX;

struct KindName {
    const char* name;
    LayoutNodeKind kind;
};

// Spellings accepted for "kind". A new kind needs a row here, an entry in kindKeys and its name in
// the message that readKind fails with.
constexpr KindName KIND_NAMES[] = {
    {"node", LayoutNodeKind::NODE},          {"panel", LayoutNodeKind::PANEL},
    {"image", LayoutNodeKind::IMAGE},        {"button", LayoutNodeKind::BUTTON},
    {"text", LayoutNodeKind::TEXT},          {"textAtlas", LayoutNodeKind::TEXT_ATLAS},
    {"listView", LayoutNodeKind::LIST_VIEW}, {"particle", LayoutNodeKind::PARTICLE},
    {"skeleton", LayoutNodeKind::SKELETON},
};

const std::vector<std::string> COMMON_KEYS = {
    "kind",     "id",      "name",    "tag",   "position",       "anchor",       "size", "scale",
    "rotation", "visible", "opacity", "color", "cascadeOpacity", "cascadeColor", "z",    "children"};

// The keys each kind takes besides the common ones.
const std::vector<std::string>& kindKeys(LayoutNodeKind kind) {
    // Built once, on the first call, so the returned references stay valid. Since at() throws for
    // a kind with no entry, NODE is listed even though it adds no keys.
    static const std::map<LayoutNodeKind, std::vector<std::string>> KEYS = {
        {LayoutNodeKind::NODE, {}},
        {LayoutNodeKind::PANEL, {"touch", "swallow", "clip", "background", "backgroundOpacity"}},
        {LayoutNodeKind::LIST_VIEW, {"touch", "swallow", "clip", "background", "backgroundOpacity"}},
        {LayoutNodeKind::IMAGE, {"touch", "swallow", "picture", "pictureType"}},
        {LayoutNodeKind::BUTTON,
         {"touch", "swallow", "text", "font", "fontSize", "textColor", "picture", "pressed", "disabled",
          "pictureType"}},
        {LayoutNodeKind::TEXT,
         {"touch", "swallow", "text", "font", "fontSize", "textColor", "hAlign", "vAlign", "area"}},
        {LayoutNodeKind::TEXT_ATLAS,
         {"touch", "swallow", "text", "charMap", "itemWidth", "itemHeight", "startChar"}},
        {LayoutNodeKind::PARTICLE, {"file"}},
        {LayoutNodeKind::SKELETON, {"file", "atlas", "animation", "loop", "skin"}},
    };
    return KEYS.at(kind);
}

bool takesKey(LayoutNodeKind kind, const std::string& key) {
    const std::vector<std::string>& own = kindKeys(kind);
    return std::find(COMMON_KEYS.begin(), COMMON_KEYS.end(), key) != COMMON_KEYS.end() ||
           std::find(own.begin(), own.end(), key) != own.end();
}

// Gives the flag stored with each node id for the timeline: true for an image or a button, false
// for the rest, such as a panel.
bool showsPicture(LayoutNodeKind kind) {
    return kind == LayoutNodeKind::IMAGE || kind == LayoutNodeKind::BUTTON;
}

template <typename T>
std::optional<T> optionalNumber(JsonFields& fields, const char* key, float min, float max) {
    // Testing for the key first keeps the fallback 0 from passing as a written value: without
    // "rotation" the result is empty, with "rotation": 0 it holds 0.
    if (!fields.has(key))
        return std::nullopt;
    return static_cast<T>(fields.number(key, 0, min, max));
}

std::optional<int> optionalInteger(JsonFields& fields, const char* key) {
    if (!fields.has(key))
        return std::nullopt;
    return fields.integer(key, 0, INT_MIN, INT_MAX);
}

std::optional<bool> optionalBoolean(JsonFields& fields, const char* key) {
    if (!fields.has(key))
        return std::nullopt;
    return fields.boolean(key, false);
}

std::optional<Vec2> optionalVec2(JsonFields& fields, const char* key) {
    if (!fields.has(key))
        return std::nullopt;
    return fields.vec2(key, Vec2());
}

std::optional<std::string> optionalText(JsonFields& fields, const char* key) {
    // A present but empty string still counts: "text": "" gives an optional holding an empty
    // string, a missing key gives an empty optional.
    if (!fields.has(key))
        return std::nullopt;
    return fields.text(key, "");
}

// Reads one choice among named values; empty when the key is absent.
template <typename T, std::size_t N>
std::optional<T> choice(JsonFields& fields, const char* key, const std::pair<const char*, T> (&choices)[N],
                        const char* expected) {
    // Absent and unknown values both give empty, but only an unknown one records a fault. Names
    // must match exactly: for "pictureType", "sheet" gives PLIST, while "Sheet" matches no entry
    // and fails.
    if (!fields.has(key))
        return std::nullopt;
    std::string value = fields.text(key, "");
    for (const auto& [name, result] : choices) {
        if (value == name)
            return result;
    }
    fields.fail(key, expected);
    return std::nullopt;
}

// Reads a node tree, collecting node ids (and whether each node shows a picture) on the way.
class NodeReader {
public:
    // Keeps a reference to the file name and the error pointer, so both must outlive the reader.
    NodeReader(const std::string& fileName, std::string* error) : _fileName(fileName), _error(error) {}

    // Fills `node` from one JSON object and recurses through readChildren. The kind must be read
    // first, because checkKeys, readIdentity and readResources all depend on it.
    void read(const rapidjson::Value& object, const std::string& path, int depth, LayoutNodeData& node) {
        JsonFields fields(object, _fileName, path, _error);
        // The root has depth 0, so depth 64 is still read and depth 65 is refused. Returning
        // before readChildren bounds the recursion on deeply nested input.
        if (depth > LayoutData::MAX_DEPTH) {
            fields.fail("", "nodes nested too deep");
            return;
        }
        readKind(fields, node);
        checkKeys(object, fields, node.kind);
        readIdentity(fields, node);
        readGeometry(object, fields, node);
        readLook(object, fields, node);
        readKindProperties(object, fields, node);
        readChildren(fields, path, depth, node);
    }

    // Maps each id to whether its node shows a picture. Complete only once the read of the root
    // has returned.
    const std::map<int, bool>& pictureNodes() const { return _pictureNodes; }

private:
    // A missing kind keeps the NODE default. An unknown name keeps it too, but records a fault.
    static void readKind(JsonFields& fields, LayoutNodeData& node) {
        if (!fields.has("kind"))
            return;
        std::string kind = fields.text("kind", "node");
        for (const KindName& known : KIND_NAMES) {
            if (kind == known.name) {
                node.kind = known.kind;
                return;
            }
        }
        fields.fail("kind",
                    "expected one of node, panel, image, button, text, textAtlas, listView, particle, "
                    "skeleton");
    }

    // Reports misspelt or misplaced keys, which the later steps would pass over because they look
    // up only the keys they know. "clip" is accepted on a panel but is a fault on an image.
    static void checkKeys(const rapidjson::Value& object, JsonFields& fields, LayoutNodeKind kind) {
        for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
            std::string key(it->name.GetString(), it->name.GetStringLength());
            if (!takesKey(kind, key))
                fields.fail(key, "unknown key for this kind of node");
        }
    }

    void readIdentity(JsonFields& fields, LayoutNodeData& node) {
        node.name = fields.text("name", "");
        node.tag = optionalInteger(fields, "tag");
        // The fallback 0 lies outside the accepted range of 1 to INT_MAX, so it can mean that no
        // id was given. Such a node never enters _pictureNodes.
        node.id = fields.integer("id", 0, 1, INT_MAX);
        if (node.id == 0)
            return;
        // emplace does not overwrite: for a repeated id its second result is false and the first
        // node's entry stays. The map is shared by the whole recursion, so ids must be unique
        // across the tree, not just among siblings.
        if (!_pictureNodes.emplace(node.id, showsPicture(node.kind)).second)
            fields.fail("id", "repeats the id of another node of this file");
    }

    static void readGeometry(const rapidjson::Value& object, JsonFields& fields, LayoutNodeData& node) {
        node.position = optionalVec2(fields, "position");
        node.anchor = optionalVec2(fields, "anchor");
        node.size = LayoutJson::size(object, fields, "size");
        node.scale = LayoutJson::scale(object, fields, "scale");
        node.rotation = optionalNumber<float>(fields, "rotation", -ANY, ANY);
        node.z = optionalInteger(fields, "z");
    }

    static void readLook(const rapidjson::Value& object, JsonFields& fields, LayoutNodeData& node) {
        node.visible = optionalBoolean(fields, "visible");
        node.opacity = LayoutJson::byte(fields, "opacity");
        node.color = LayoutJson::color3(object, fields, "color");
        node.cascadeOpacity = optionalBoolean(fields, "cascadeOpacity");
        node.cascadeColor = optionalBoolean(fields, "cascadeColor");
        // Read for a node of any kind; checkKeys has already reported them on kinds that do not
        // take them, such as a particle.
        node.touch = optionalBoolean(fields, "touch");
        node.swallow = optionalBoolean(fields, "swallow");
    }

    // Reads the keys of every kind without branching on node.kind. Since checkKeys reports foreign
    // keys, in a file without faults the members of other kinds simply take the fallbacks given
    // here.
    static void readKindProperties(const rapidjson::Value& object, JsonFields& fields, LayoutNodeData& node) {
        static constexpr std::pair<const char*, TextureResType> PICTURE_TYPES[] = {
            {"file", TextureResType::LOCAL}, {"sheet", TextureResType::PLIST}};
        static constexpr std::pair<const char*, TextHAlignment> H_ALIGNS[] = {
            {"left", TextHAlignment::LEFT},
            {"center", TextHAlignment::CENTER},
            {"right", TextHAlignment::RIGHT}};
        static constexpr std::pair<const char*, TextVAlignment> V_ALIGNS[] = {
            {"top", TextVAlignment::TOP},
            {"center", TextVAlignment::CENTER},
            {"bottom", TextVAlignment::BOTTOM}};
        node.picture = fields.text("picture", "");
        node.pressed = fields.text("pressed", "");
        node.disabled = fields.text("disabled", "");
        node.pictureType = choice(fields, "pictureType", PICTURE_TYPES, "expected \"file\" or \"sheet\"")
                               .value_or(TextureResType::LOCAL);
        node.text = optionalText(fields, "text");
        node.font = optionalText(fields, "font");
        node.fontSize = optionalNumber<float>(fields, "fontSize", 0, ANY);
        node.textColor = LayoutJson::color4(object, fields, "textColor");
        node.hAlign = choice(fields, "hAlign", H_ALIGNS, "expected \"left\", \"center\" or \"right\"");
        node.vAlign = choice(fields, "vAlign", V_ALIGNS, "expected \"top\", \"center\" or \"bottom\"");
        node.area = LayoutJson::size(object, fields, "area");
        node.charMap = fields.text("charMap", "");
        // 0 is both the fallback and the lowest accepted value, so a zero here does not tell
        // whether the key was written.
        node.itemWidth = fields.integer("itemWidth", 0, 0, 4096);
        node.itemHeight = fields.integer("itemHeight", 0, 0, 4096);
        node.startChar = fields.text("startChar", "0");
        // size() counts bytes, so the character must take a single byte: "0" passes, while an
        // accented letter, two bytes in UTF-8, fails. The fallback "0" lets nodes without the key
        // through.
        if (node.startChar.size() != 1)
            fields.fail("startChar", "expected one character");
        node.clip = optionalBoolean(fields, "clip");
        node.background = LayoutJson::color3(object, fields, "background");
        node.backgroundOpacity = LayoutJson::byte(fields, "backgroundOpacity");
        readResources(fields, node);
    }

    static void readResources(JsonFields& fields, LayoutNodeData& node) {
        node.file = fields.text("file", "");
        node.atlas = fields.text("atlas", "");
        node.animation = fields.text("animation", "");
        node.loop = fields.boolean("loop", true);
        node.skin = fields.text("skin", "");
        // The fallback for these texts is empty, so a required key that is left out and one
        // written as "" are both reported as missing.
        bool needsFile = node.kind == LayoutNodeKind::PARTICLE || node.kind == LayoutNodeKind::SKELETON;
        if (needsFile && node.file.empty())
            fields.fail("file", "missing");
        if (node.kind == LayoutNodeKind::SKELETON && node.atlas.empty())
            fields.fail("atlas", "missing");
        if (node.kind == LayoutNodeKind::TEXT_ATLAS && node.charMap.empty())
            fields.fail("charMap", "missing");
    }

    void readChildren(JsonFields& fields, const std::string& path, int depth, LayoutNodeData& node) {
        const rapidjson::Value* children = fields.array("children");
        if (!children)
            return;
        // Sized once before the recursion, so the reference to each element passed to read stays
        // valid while its subtree is filled.
        node.children.resize(children->Size());
        // The ok() test ends the loop after a fault instead of reading the remaining siblings.
        for (rapidjson::SizeType i = 0; i < children->Size() && fields.ok(); ++i) {
            const rapidjson::Value& child = (*children)[i];
            std::string childPath = path + ".children[" + std::to_string(i) + "]";
            if (!child.IsObject()) {
                fields.fail("children[" + std::to_string(i) + "]", "expected a node object");
                return;
            }
            // The name only makes fault messages easier to follow, so one that is not a string is
            // left out of the path and left to the child's own readIdentity. The root's third
            // child, named "title", gets the path root.children[2](title), and its first child
            // continues from there with .children[0].
            auto name = child.FindMember("name");
            if (name != child.MemberEnd() && name->value.IsString())
                childPath.append("(")
                    .append(name->value.GetString(), name->value.GetStringLength())
                    .append(")");
            read(child, childPath, depth + 1, node.children[i]);
        }
    }

    const std::string& _fileName;
    std::string* _error;
    std::map<int, bool> _pictureNodes;
};

} // namespace

std::optional<LayoutData> LayoutData::parse(const std::string& text, const std::string& fileName,
                                            std::string* error) {
    // `error` must point to a string. Clearing it drops any text from an earlier call before the
    // readers start to share it.
    error->clear();
    rapidjson::Document document;
    if (!parseJsonObject(document, text, fileName, error))
        return std::nullopt;
    JsonFields fields(document, fileName, "", error);
    fields.allowOnly({"format", "root", "timeline"});
    // A file without "format" is taken as "layout/1"; any other value is a fault.
    if (fields.text("format", "layout/1") != "layout/1")
        fields.fail("format", "expected \"layout/1\"");
    const rapidjson::Value* root = fields.object("root");
    // "missing" is recorded only if no earlier fault stands. Either way a null root leaves a fault
    // behind, so the return below comes before root is dereferenced.
    if (!root && fields.ok())
        fields.fail("root", "missing");
    if (!fields.ok())
        return std::nullopt;

    LayoutData layout;
    NodeReader reader(fileName, error);
    reader.read(*root, "root", 0, layout.root);
    if (!fields.ok())
        return std::nullopt;
    // A file without a timeline keeps the default one. The parser receives the ids gathered from
    // the whole tree, which is why this follows the read of the root.
    if (const rapidjson::Value* timeline = fields.object("timeline")) {
        JsonFields timelineFields(*timeline, fileName, "timeline", error);
        layout.timeline = TimelineData::parse(timelineFields, reader.pictureNodes());
    }
    if (!fields.ok())
        return std::nullopt;
    return layout;
}

} // namespace engine::ui

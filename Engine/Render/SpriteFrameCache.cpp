/*
 * Turns a JSON sheet into named sprite frames and holds them until they are removed by sheet or
 * all together. Loading parses the rectangles first, because their common extent is the size hint
 * for the sheet's texture; only then does it build the frames and store them with the sheet's
 * name. Each map entry owns one reference to its frame, taken in addSpriteFrame and given back
 * when the entry is replaced or removed.
 */
#include "Render/SpriteFrameCache.h"

#include "Base/JsonFields.h"
#include "Base/Log.h"
#include "Platform/FileUtils.h"
#include "Render/SpriteFrame.h"
#include "Render/TextureCache.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

namespace {

struct FrameRect {
    std::string name;
    Rect rect;
};

// [x, y, width, height] in whole pixels, y from the top row.
std::optional<Rect> readRect(const rapidjson::Value& value) {
    if (!value.IsArray() || value.Size() != 4)
        return std::nullopt;
    for (const auto& number : value.GetArray()) {
        // IsInt refuses fractions and values beyond int, which makes the GetInt calls below valid.
        if (!number.IsInt() || number.GetInt() < 0)
            return std::nullopt;
    }
    if (value[2].GetInt() == 0 || value[3].GetInt() == 0)
        return std::nullopt;
    return Rect(static_cast<float>(value[0].GetInt()), static_cast<float>(value[1].GetInt()),
                static_cast<float>(value[2].GetInt()), static_cast<float>(value[3].GetInt()));
}

// A bad rectangle costs only its own frame. A name repeated in the sheet gives two entries here,
// and the later one replaces the earlier in addSpriteFrame.
std::vector<FrameRect> readFrames(const rapidjson::Value& frames, const std::string& sheetFile) {
    std::vector<FrameRect> result;
    for (const auto& member : frames.GetObject()) {
        std::string name = member.name.GetString();
        if (std::optional<Rect> rect = readRect(member.value)) {
            result.push_back({name, *rect});
        } else {
            log("%s: frame \"%s\" needs [x, y, width, height] with a positive size", sheetFile.c_str(),
                name.c_str());
        }
    }
    return result;
}

// Size hint for a sheet picture that turns out to be a placeholder: large enough for every frame.
Size extentOf(const std::vector<FrameRect>& frames) {
    // Frames [0, 0, 32, 32] and [32, 16, 64, 48] give 96 x 64.
    Size extent;
    for (const FrameRect& frame : frames) {
        extent.width = std::max(extent.width, frame.rect.getMaxX());
        extent.height = std::max(extent.height, frame.rect.getMaxY());
    }
    return extent;
}

} // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return instance;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeAllSpriteFrames();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetFile) {
    std::string text = FileUtils::getInstance().getStringFromFile(sheetFile);
    if (text.empty()) {
        log("SpriteFrameCache: cannot read \"%s\"", sheetFile.c_str());
        return false;
    }
    rapidjson::Document document;
    std::string error;
    if (!parseJsonObject(document, text, sheetFile, &error)) {
        log("%s", error.c_str());
        return false;
    }
    if (!document.HasMember("image") || !document["image"].IsString() || !document.HasMember("frames") ||
        !document["frames"].IsObject()) {
        log("%s: a sheet needs an \"image\" name and a \"frames\" object", sheetFile.c_str());
        return false;
    }
    std::vector<FrameRect> frames = readFrames(document["frames"], sheetFile);
    // The hint counts only if a placeholder is made now. An image already cached keeps its size,
    // and SpriteFrame::create then refuses the frames that reach past it.
    Texture* texture = TextureCache::getInstance().addImage(document["image"].GetString(), extentOf(frames));
    if (!texture) {
        log("%s: \"image\" is empty", sheetFile.c_str());
        return false;
    }
    for (const FrameRect& frame : frames) {
        if (SpriteFrame* spriteFrame = SpriteFrame::create(texture, frame.rect)) {
            addSpriteFrame(frame.name, spriteFrame, sheetFile);
        } else {
            log("%s: frame \"%s\" skipped", sheetFile.c_str(), frame.name.c_str());
        }
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(const std::string& name, SpriteFrame* frame,
                                      const std::string& sheetFile) {
    // Retained before the old frame is released, so adding the same frame again under its name
    // cannot destroy it in between.
    frame->retain();
    // An existing entry is left untouched by try_emplace, so the old frame is still there to be
    // exchanged and released.
    auto [it, inserted] = _frames.try_emplace(name, Entry{frame, sheetFile});
    if (inserted)
        return;
    SpriteFrame* old = std::exchange(it->second.frame, frame);
    it->second.sheetFile = sheetFile;
    old->release();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second.frame;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetFile) {
    for (auto it = _frames.begin(); it != _frames.end();) {
        if (it->second.sheetFile == sheetFile) {
            it->second.frame->release();
            it = _frames.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeAllSpriteFrames() {
    // The member map is emptied before the first release, so code run by a dying frame finds no
    // entry whose frame is already gone.
    std::unordered_map<std::string, Entry> frames;
    frames.swap(_frames);
    for (auto& [name, entry] : frames)
        entry.frame->release();
}

} // namespace engine

#pragma once

#include <string>
#include <unordered_map>

namespace engine {

class SpriteFrame;

// Engine-wide singleton of named sprite frames, loaded from sheet files (".plist" names holding our
// JSON, see docs/spriteframe-format.md). The cache retains its frames; each frame retains its texture.
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // Reads the sheet and adds its frames; a frame name loaded before is replaced. False (one log
    // line naming the file) when the sheet cannot be read; bad frames are logged and skipped.
    bool addSpriteFramesWithFile(const std::string& sheetFile);
    // Null when no frame has that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Removes the frames that this file added (frames another sheet replaced stay).
    void removeSpriteFramesFromFile(const std::string& sheetFile);
    void removeAllSpriteFrames();

private:
    struct Entry {
        SpriteFrame* frame;
        std::string sheetFile;
    };

    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    void addSpriteFrame(const std::string& name, SpriteFrame* frame, const std::string& sheetFile);

    std::unordered_map<std::string, Entry> _frames;
};

} // namespace engine

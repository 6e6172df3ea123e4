#pragma once

#include "Base/Types.h"
#include "Render/TextureCache.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::ui {

struct LayoutNodeData;

// Makes ahead the glyph pictures and drawings that layout files and skeletons show, a few at a time,
// into the texture cache: one costs a millisecond or more to make, and a screen that finds its pictures
// made switches in one short frame. Only the cache's contents change, never what a screen shows: a
// picture guessed at the wrong size is simply made again at the right one when it is shown.
// The next screen's files go first, and their pictures are uploaded too (the upload hook: the
// renderer's), so that the switch frame neither makes nor uploads them.
class PictureWarmUp {
public:
    // Puts a picture on the GPU now; true when that took an upload (false: there already, or no GL).
    using Upload = std::function<bool(Texture*)>;

    // Layout files (".csb") and skeleton files (".json", with the ".atlas" of the same name beside
    // them): the first screens' (`soon`, made as the next screen's), then the rest, read in order.
    PictureWarmUp(std::vector<std::string> soon, std::vector<std::string> later, Upload upload = {});

    // The files with `extension` in `folder` and the folders below it, under every search path, as
    // resource names, sorted.
    static std::vector<std::string> filesIn(const std::string& folder, const std::string& extension);

    // The next screen's files: read before anything else, their pictures made and uploaded first.
    void prefer(const std::vector<std::string>& files);

    // Makes or uploads up to `pictures` pictures (a picture made and uploaded counts twice; a picture
    // larger than 512 x 512 counts as all of them), reading files as needed, until nothing is left;
    // gives how many pictures it made.
    std::size_t step(std::size_t pictures);
    bool isDone() const;

private:
    struct Request {
        std::string path;
        Size sizeHint;
    };
    using Requests = std::deque<Request>;
    // The pictures a file shows, at the sizes they are asked for; none for a missing or broken file.
    static void readFile(const std::string& file, Requests& pictures);
    static void addLayoutPictures(const LayoutNodeData& node, Requests& pictures);
    static void addSkeletonPictures(const std::string& text, const std::string& file, Requests& pictures);

    std::deque<std::string> _soonFiles;
    Requests _soonPictures;
    std::vector<std::string> _laterFiles;
    std::size_t _nextLaterFile = 0;
    Requests _laterPictures;
    Upload _upload;
};

} // namespace engine::ui

#pragma once

#include "Base/Types.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace engine::ui {

struct LayoutNodeData;

// Draws ahead the glyph pictures that layout files and skeletons show, a few at a time, into the
// texture cache: a glyph picture costs a millisecond or more to draw, and a screen that finds its
// pictures made switches in one short frame. Only the cache's contents change, never what a screen
// shows: a picture guessed at the wrong size is simply drawn again at the right one when it is shown.
class PictureWarmUp {
public:
    // Layout files (".csb") and skeleton files (".json", with the ".atlas" of the same name beside
    // them), read in this order.
    explicit PictureWarmUp(std::vector<std::string> files);

    // The files with `extension` in `folder` and the folders below it, under every search path, as
    // resource names, sorted.
    static std::vector<std::string> filesIn(const std::string& folder, const std::string& extension);

    // Reads layouts until up to `pictures` pictures not made yet are drawn, or nothing is left;
    // gives how many were drawn.
    std::size_t step(std::size_t pictures);
    bool isDone() const { return _nextFile >= _files.size() && _pictures.empty(); }

private:
    struct Request {
        std::string path;
        Size sizeHint;
    };
    void readNextFile();
    void addLayoutPictures(const LayoutNodeData& node);
    void addSkeletonPictures(const std::string& text, const std::string& file);

    std::vector<std::string> _files;
    std::size_t _nextFile = 0;
    std::deque<Request> _pictures;
};

} // namespace engine::ui

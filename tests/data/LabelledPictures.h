#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Every picture the data under a resource folder shows, from the layouts (their nodes and timelines),
// the skeletons' atlases and the configuration tables, must be a file or have a placeholder entry
// that gives a glyph or a drawing: anything else is a flat shape that only a name written on it
// (`--show-picture-names`) would tell apart. Each fault is one line naming the file, the node and
// the picture.
class LabelledPictures {
public:
    explicit LabelledPictures(std::filesystem::path root) : _root(std::move(root)) {}

    std::vector<std::string> check() const;

private:
    std::filesystem::path _root;
};

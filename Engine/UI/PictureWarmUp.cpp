#include "UI/PictureWarmUp.h"

#include "Platform/FileUtils.h"
#include "Render/TextureCache.h"
#include "Skeleton/SkeletonAtlas.h"
#include "Skeleton/SkeletonData.h"
#include "UI/LayoutData.h"

#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

namespace engine::ui {

PictureWarmUp::PictureWarmUp(std::vector<std::string> files) : _files(std::move(files)) {}

std::vector<std::string> PictureWarmUp::filesIn(const std::string& folder, const std::string& extension) {
    std::set<std::string> names;
    for (const std::string& root : FileUtils::getInstance().getSearchPaths()) {
        std::error_code error;
        const std::filesystem::path top = std::filesystem::path(root) / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top, error))
            if (entry.path().extension() == extension)
                names.insert(folder + "/" + entry.path().lexically_relative(top).generic_string());
    }
    return {names.begin(), names.end()};
}

std::size_t PictureWarmUp::step(std::size_t pictures) {
    TextureCache& cache = TextureCache::getInstance();
    std::size_t drawn = 0;
    while (drawn < pictures && !isDone()) {
        if (_pictures.empty()) {
            readNextFile();
            continue;
        }
        Request request = std::move(_pictures.front());
        _pictures.pop_front();
        if (cache.warmGlyphPicture(request.path, request.sizeHint))
            ++drawn;
    }
    return drawn;
}

void PictureWarmUp::readNextFile() {
    const std::string& file = _files[_nextFile++];
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(file))
        return;
    std::string text = files.getStringFromFile(file);
    std::string error;
    if (std::filesystem::path(file).extension() == ".json")
        addSkeletonPictures(text, file);
    else if (std::optional<LayoutData> layout = LayoutData::parse(text, file, &error))
        addLayoutPictures(layout->root);
}

// Each part at its size, in its own region and in the region every skin gives it.
void PictureWarmUp::addSkeletonPictures(const std::string& text, const std::string& file) {
    std::string atlasFile = std::filesystem::path(file).replace_extension(".atlas").string();
    FileUtils& files = FileUtils::getInstance();
    std::string error;
    std::optional<SkeletonData> data = SkeletonData::parse(text, file, 1.0f, &error);
    std::optional<SkeletonAtlas> atlas =
        files.isFileExist(atlasFile)
            ? SkeletonAtlas::parse(files.getStringFromFile(atlasFile), atlasFile, &error)
            : std::nullopt;
    if (!data || !atlas)
        return;
    auto add = [&](const std::string& region, Size size) {
        if (const SkeletonAtlas::Region* found = atlas->findRegion(region))
            _pictures.push_back({found->picture, size});
    };
    for (const SkeletonPart& part : data->parts) {
        add(part.region, part.size);
        for (const auto& [skin, regions] : data->skins) {
            auto chosen = regions.find(part.name);
            if (chosen != regions.end())
                add(chosen->second, part.size);
        }
    }
}

// The size each picture is asked for, as the loader asks: a node's written size, else none for its
// first picture, whose size a button's other pictures then take.
void PictureWarmUp::addLayoutPictures(const LayoutNodeData& node) {
    if (node.kind == LayoutNodeKind::IMAGE || node.kind == LayoutNodeKind::BUTTON) {
        Size first = node.size.value_or(Size());
        if (!node.picture.empty())
            _pictures.push_back({node.picture, first});
        Size others = first;
        if (!node.size && !node.picture.empty()) {
            PlaceholderStyle style = TextureCache::getInstance().getPlaceholders().styleFor(node.picture);
            others = Size(static_cast<float>(style.width), static_cast<float>(style.height));
        }
        for (const std::string* picture : {&node.pressed, &node.disabled})
            if (!picture->empty())
                _pictures.push_back({*picture, others});
    }
    for (const LayoutNodeData& child : node.children)
        addLayoutPictures(child);
}

} // namespace engine::ui

/*
 * Works through layout and skeleton files and has the texture cache make the pictures they show,
 * within a budget per step. Each file is read into a queue of picture requests only when the queue
 * before it has run empty. Work marked soon, both files and pictures, goes before the later work,
 * and only soon pictures go to the upload hook. Callers repeat step until isDone.
 */
#include "UI/PictureWarmUp.h"

#include "Platform/FileUtils.h"
#include "Render/Texture.h"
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

PictureWarmUp::PictureWarmUp(std::vector<std::string> soon, std::vector<std::string> later, Upload upload)
    : _soonFiles(soon.begin(), soon.end()), _laterFiles(std::move(later)), _upload(std::move(upload)) {}

std::vector<std::string> PictureWarmUp::filesIn(const std::string& folder, const std::string& extension) {
    // The set sorts the names and merges a file found under several search paths into one entry.
    std::set<std::string> names;
    for (const std::string& root : FileUtils::getInstance().getSearchPaths()) {
        std::error_code error;
        const std::filesystem::path top = std::filesystem::path(root) / folder;
        // With the error code, a search path without this folder gives no entries instead of
        // throwing. Names are relative to the search path: ui/a/b.csb for a/b.csb in folder ui.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top, error))
            if (entry.path().extension() == extension)
                names.insert(folder + "/" + entry.path().lexically_relative(top).generic_string());
    }
    return {names.begin(), names.end()};
}

// The files go ahead of waiting soon files in the order given; pictures already queued as soon are
// still finished first.
void PictureWarmUp::prefer(const std::vector<std::string>& files) {
    _soonFiles.insert(_soonFiles.begin(), files.begin(), files.end());
}

bool PictureWarmUp::isDone() const {
    return _soonFiles.empty() && _soonPictures.empty() && _nextLaterFile >= _laterFiles.size() &&
           _laterPictures.empty();
}

namespace {
// Making or uploading a picture this large is a frame's warm-up work on its own (a full-window one
// takes milliseconds either way).
constexpr std::size_t LARGE_PICTURE_PIXELS = 512 * 512;

// A 1024 x 1024 picture uses up the whole budget of a step; one of exactly 512 x 512 still counts
// as 1.
std::size_t workOf(const Texture* picture, std::size_t frameWork) {
    const auto pixels = static_cast<std::size_t>(picture->getPixelsWide()) * picture->getPixelsHigh();
    return pixels > LARGE_PICTURE_PIXELS ? frameWork : 1;
}
} // namespace

// The result counts pictures made, not uploads or pictures found ready, so 0 does not mean that
// nothing is left; ask isDone for that.
std::size_t PictureWarmUp::step(std::size_t pictures) {
    TextureCache& cache = TextureCache::getInstance();
    std::size_t work = 0, drawn = 0;
    while (work < pictures && !isDone()) {
        if (_soonPictures.empty() && !_soonFiles.empty()) {
            std::string file = std::move(_soonFiles.front());
            _soonFiles.pop_front();
            readFile(file, _soonPictures);
            continue;
        }
        const bool soon = !_soonPictures.empty();
        if (!soon && _laterPictures.empty()) {
            // The index is in range: everything soon is empty here and isDone was false, so a
            // later file must remain.
            readFile(_laterFiles[_nextLaterFile++], _laterPictures);
            continue;
        }
        Requests& queue = soon ? _soonPictures : _laterPictures;
        const Request& request = queue.front();
        TextureCache::Warmed warmed = cache.warmPicture(
            request.path, request.sizeHint, soon ? TextureCache::Use::SOON : TextureCache::Use::LATER);
        // A picture the cache already has costs no work, so the loop passes over it to the next.
        if (warmed.drawn) {
            ++drawn;
            work += workOf(warmed.picture, pictures);
        }
        if (soon && warmed.picture && _upload) {
            // The request stays at the front of the queue. With a budget of 1, this step makes the
            // picture; the next finds it made, spends its 1 on the upload and then removes the
            // request.
            if (work >= pictures)
                break; // uploaded in the next step, which finds it made
            if (_upload(warmed.picture))
                work += workOf(warmed.picture, pictures);
        }
        queue.pop_front();
    }
    return drawn;
}

// Missing and broken files add nothing and log nothing here. Anything but .json is parsed as a
// layout.
void PictureWarmUp::readFile(const std::string& file, Requests& pictures) {
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(file))
        return;
    std::string text = files.getStringFromFile(file);
    std::string error;
    if (std::filesystem::path(file).extension() == ".json")
        addSkeletonPictures(text, file, pictures);
    else if (std::optional<LayoutData> layout = LayoutData::parse(text, file, &error))
        addLayoutPictures(layout->root, pictures);
}

// Each part at its size, in its own region and in the region every skin gives it.
void PictureWarmUp::addSkeletonPictures(const std::string& text, const std::string& file,
                                        Requests& pictures) {
    std::string atlasFile = std::filesystem::path(file).replace_extension(".atlas").string();
    FileUtils& files = FileUtils::getInstance();
    std::string error;
    std::optional<SkeletonData> data = SkeletonData::parse(text, file, 1.0f, &error);
    std::optional<SkeletonAtlas> atlas =
        files.isFileExist(atlasFile)
            ? SkeletonAtlas::parse(files.getStringFromFile(atlasFile), atlasFile, &error)
            : std::nullopt;
    // Both are needed: the skeleton gives regions and sizes, the atlas gives the picture behind a
    // region.
    if (!data || !atlas)
        return;
    auto add = [&](const std::string& region, Size size) {
        if (const SkeletonAtlas::Region* found = atlas->findRegion(region))
            pictures.push_back({found->picture, size});
    };
    for (const SkeletonPart& part : data->parts) {
        add(part.region, part.size);
        for (const auto& [skin, regions] : data->skins) {
            // Skins are keyed by part name. A part that two skins change can give three requests,
            // all at the part's size.
            auto chosen = regions.find(part.name);
            if (chosen != regions.end())
                add(chosen->second, part.size);
        }
    }
}

// The size each picture is asked for, as the loader asks: a node's written size, else none for its
// first picture, whose size a button's other pictures then take.
void PictureWarmUp::addLayoutPictures(const LayoutNodeData& node, Requests& pictures) {
    if (node.kind == LayoutNodeKind::IMAGE || node.kind == LayoutNodeKind::BUTTON) {
        Size first = node.size.value_or(Size());
        if (!node.picture.empty())
            pictures.push_back({node.picture, first});
        Size others = first;
        // With no written size, the other pictures take the placeholder size of the first: if that
        // is 120 x 40, pressed and disabled are asked for at 120 x 40. With a written 200 x 60,
        // all three use that.
        if (!node.size && !node.picture.empty()) {
            PlaceholderStyle style = TextureCache::getInstance().getPlaceholders().styleFor(node.picture);
            others = Size(static_cast<float>(style.width), static_cast<float>(style.height));
        }
        for (const std::string* picture : {&node.pressed, &node.disabled})
            if (!picture->empty())
                pictures.push_back({*picture, others});
    }
    for (const LayoutNodeData& child : node.children)
        addLayoutPictures(child, pictures);
}

} // namespace engine::ui

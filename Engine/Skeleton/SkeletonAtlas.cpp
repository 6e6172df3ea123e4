/*
 * Reads an atlas's JSON text into a map from region name to picture path and rectangle, and looks
 * regions up in it. Faults are recorded through JsonFields while reading goes on where it can, and
 * parse hands out the atlas only if ok() still holds at the end.
 */
#include "Skeleton/SkeletonAtlas.h"

#include "Base/JsonFields.h"

namespace engine {

const SkeletonAtlas::Region* SkeletonAtlas::findRegion(const std::string& name) const {
    // The pointer leads into the map, so it is good only while the atlas lives and keeps that
    // entry.
    auto it = regions.find(name);
    return it == regions.end() ? nullptr : &it->second;
}

namespace {

constexpr double MAX_COORDINATE = 1.0e6;

SkeletonAtlas::Region readRegion(JsonFields& region, const std::string& folder) {
    region.allowOnly({"picture", "rect"});
    std::string picture = region.text("picture", "");
    if (picture.empty())
        region.fail("picture", "missing");
    Rect rect;
    // Without a "rect" the default Rect stays, which stands for the whole picture.
    if (const rapidjson::Value* box = region.array("rect")) {
        bool valid = box->Size() == 4;
        // A list of the wrong length makes valid false before the loop, so no missing element is
        // read; IsNumber comes first because GetDouble needs a number.
        for (rapidjson::SizeType i = 0; valid && i < 4; ++i)
            valid =
                (*box)[i].IsNumber() && (*box)[i].GetDouble() >= 0 && (*box)[i].GetDouble() <= MAX_COORDINATE;
        if (valid)
            rect =
                Rect((*box)[0].GetFloat(), (*box)[1].GetFloat(), (*box)[2].GetFloat(), (*box)[3].GetFloat());
        else
            region.fail("rect", "expected [x, y, width, height], each from 0 to 1000000");
    }
    return {folder + picture, rect};
}

} // namespace

std::optional<SkeletonAtlas> SkeletonAtlas::parse(const std::string& text, const std::string& fileName,
                                                  std::string* error) {
    rapidjson::Document document;
    if (!parseJsonObject(document, text, fileName, error))
        return std::nullopt;
    JsonFields fields(document, fileName, "", error);
    fields.allowOnly({"format", "regions"});
    if (fields.text("format", "atlas/1") != "atlas/1")
        fields.fail("format", "expected \"atlas/1\"");
    std::size_t slash = fileName.rfind('/');
    // The slash stays in the folder, so a plain join gives the path: "a/b.json" yields "a/", and a
    // name without a slash yields an empty prefix.
    std::string folder = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
    SkeletonAtlas atlas;
    const rapidjson::Value* regions = fields.object("regions");
    if (!regions) {
        fields.fail("regions", "missing");
        return std::nullopt;
    }
    for (auto it = regions->MemberBegin(); it != regions->MemberEnd(); ++it) {
        std::string name(it->name.GetString(), it->name.GetStringLength());
        if (!it->value.IsObject()) {
            fields.fail("regions." + name, "expected an object");
            break;
        }
        JsonFields region = fields.child(it->value, "regions." + name);
        atlas.regions[name] = readRegion(region, folder);
    }
    if (!fields.ok())
        return std::nullopt;
    return atlas;
}

} // namespace engine

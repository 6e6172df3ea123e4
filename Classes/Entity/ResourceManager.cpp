/*
 * Loads and drops sprite sheets by scene group: records are filtered by Scene, and the sheet name
 * made from File goes to the sprite-frame cache. Dropping frames and purging textures are separate
 * steps, the second delayed and run on request. The records stay in the manager either way, so a
 * group can be loaded again.
 */
#include "Entity/ResourceManager.h"

#include "Data/ConfigDataCenter.h"
#include "Events/Scheduler.h"
#include "Render/SpriteFrameCache.h"
#include "Render/TextureCache.h"
#include "Scene/Director.h"

ResourceManager* ResourceManager::s_instance = nullptr;

namespace {
// A File of "hall" gives "hall.plist"; Dir takes no part. Callers test for an empty File first, as
// the name would otherwise be a bare ".plist".
std::string sheetOf(const Resource& resource) {
    return resource.File + ".plist";
}
} // namespace

ResourceManager* ResourceManager::getInstance() {
    if (!s_instance) {
        s_instance = new ResourceManager();
        s_instance->initResourceList(ConfigDataCenter::getInstance()->gather());
    }
    return s_instance;
}

void ResourceManager::initResourceList(const rapidjson::Value& document) {
    _resources.clear();
    config::readIntoList(document, ConfigDataCenter::GATHER_FILE, _resources);
}

void ResourceManager::loadResourceByScene(Resource_EnumID scene) {
    for (const Resource* resource : getResourceListByScene(scene))
        loadSheet(*resource);
}

void ResourceManager::removeResourceByScene(Resource_EnumID scene, bool purge) {
    for (const Resource* resource : getResourceListByScene(scene))
        if (!resource->File.empty())
            engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(sheetOf(*resource));
    // The purge is requested after the frames are dropped, so that textures used just by them can
    // count as unused.
    if (purge)
        delayClearMemory();
}

void ResourceManager::delayClearMemory() {
    // A repeat count of 0 makes this a single run, and the key ties further requests to the one
    // pending.
    engine::Director::getInstance()->getScheduler()->schedule(
        [](float) { engine::TextureCache::getInstance().removeUnusedTextures(); }, this, 0.02f, 0, 0.0f,
        false, CLEAR_SCHEDULE_KEY);
}

std::vector<Resource*> ResourceManager::getResourceListByScene(Resource_EnumID scene) const {
    std::vector<Resource*> resources;
    for (const auto& resource : _resources)
        if (resource->Scene == scene)
            resources.push_back(resource.get());
    return resources;
}

Resource* ResourceManager::getResourceByResourceID(int id) const {
    return config::findFirst(_resources, [id](const Resource& resource) { return resource.ID == id; });
}

void ResourceManager::loadResourceByResourceID(int id) {
    // An unknown id is ignored silently.
    if (const Resource* resource = getResourceByResourceID(id))
        loadSheet(*resource);
}

std::vector<Resource*> ResourceManager::getAllResource() const {
    return config::copyOf(_resources);
}

void ResourceManager::loadSheet(const Resource& resource) {
    if (!resource.File.empty())
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheetOf(resource));
}

#pragma once

#include "Base/Ref.h"
#include "Data/ConfigTable.h"
#include "Entity/Resource.h"

#include <rapidjson/document.h>
#include <vector>

// The sprite sheets of each scene group, built from "config/Gather.json" on the first getInstance()
// and kept until the process ends. Loading and removal go straight to the engine's sprite-frame
// cache (nothing is counted here, so loading a group twice asks the cache twice); rows with an empty
// File are skipped. The purge of unused textures runs 0.02 s after it is asked for, once, however
// often it was asked for meanwhile.
class ResourceManager : public engine::Ref {
public:
    static constexpr const char* CLEAR_SCHEDULE_KEY = "SCHEDULE_CLEAR";

    static ResourceManager* getInstance();

    // Empties the manager, then adds one record per row of the document, in table order.
    void initResourceList(const rapidjson::Value& document);

    void loadResourceByScene(Resource_EnumID scene);
    void removeResourceByScene(Resource_EnumID scene, bool purge);
    void delayClearMemory();

    std::vector<Resource*> getResourceListByScene(Resource_EnumID scene) const;
    // The first record of the id, or null.
    Resource* getResourceByResourceID(int id) const;
    void loadResourceByResourceID(int id);
    std::vector<Resource*> getAllResource() const;

private:
    ResourceManager() = default;

    static void loadSheet(const Resource& resource);

    config::RecordList<Resource> _resources;

    static ResourceManager* s_instance;
};

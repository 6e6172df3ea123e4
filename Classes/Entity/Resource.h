#pragma once

#include "Data/ConfigRow.h"

#include <string>

// The scene group of a sheet: the sheets kept while a loading screen, or the home screen, exists.
enum Resource_EnumID : int {
    RESOURCE_GROUP_LOADING = 2,
    RESOURCE_GROUP_HOME = 3,
};

// One sprite sheet of a scene group; the frames are listed in File + ".plist" (empty File: no sheet).
class Resource {
public:
    explicit Resource(const ConfigRow& row);
    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    int ID;
    std::string Name;
    std::string Dir;
    std::string File;
    // A Resource_EnumID value as the table gives it.
    int Scene;
};

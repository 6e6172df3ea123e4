#pragma once

#include "Data/ConfigRow.h"

#include <string>

// One decoration choice of the fish bowl; IconBig is shown in the bowl.
class FishbowlDecoration {
public:
    explicit FishbowlDecoration(const ConfigRow& row);
    virtual ~FishbowlDecoration() = default;
    FishbowlDecoration(const FishbowlDecoration&) = delete;
    FishbowlDecoration& operator=(const FishbowlDecoration&) = delete;

    int ID;
    std::string Name;
    std::string Key;
    std::string IconSmall;
    std::string IconBig;
};

#pragma once

#include "Base/Types.h"
#include "Data/ConfigRow.h"

#include <string>

// One look of the hero: its skeleton files, touch size and animation names.
class Role {
public:
    explicit Role(const ConfigRow& row);
    virtual ~Role() = default;
    Role(const Role&) = delete;
    Role& operator=(const Role&) = delete;

    int ID;
    std::string Name;
    std::string Json;
    std::string Atals;
    engine::Size Size;
    std::string ActionDefault;
    std::string ActionClap;
    std::string ActionPower;
    std::string ActionStrong;
    std::string ActionIdle;
    std::string ActionStand;
    std::string ActionSorry;
    std::string ActionLaugh;
};

#pragma once

#include "Data/ConfigRow.h"

#include <string>

// One tap-style choice of the toilet sink.
class WaterTape {
public:
    explicit WaterTape(const ConfigRow& row);
    virtual ~WaterTape() = default;
    WaterTape(const WaterTape&) = delete;
    WaterTape& operator=(const WaterTape&) = delete;

    int ID;
    std::string Name;
    std::string Key;
    std::string IconSmall;
};

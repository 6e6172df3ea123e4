#pragma once

#include "Data/ConfigRow.h"

#include <string>
#include <vector>

// One room of the house: WindowID is its hub form (ID * 10 + 10), SubWindowID its three repair games.
class Module {
public:
    explicit Module(const ConfigRow& row);
    virtual ~Module() = default;
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    int ID;
    std::string Name;
    std::string Key;
    int WindowID;
    std::vector<int> SubWindowID;
    std::vector<int> EnterRoomSoundID;
    std::vector<int> FinishJobSoundID;
    std::string Icon;
};

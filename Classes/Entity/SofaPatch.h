#pragma once

#include "Data/ConfigRow.h"

#include <string>

// One picture of a sofa patch design: Index 0 the loose patch, 1 to 3 the stages of sewing.
class SofaPatch {
public:
    explicit SofaPatch(const ConfigRow& row);
    virtual ~SofaPatch() = default;
    SofaPatch(const SofaPatch&) = delete;
    SofaPatch& operator=(const SofaPatch&) = delete;

    int ID;
    int Index;
    std::string Name;
    std::string Key;
    std::string Icon;
};

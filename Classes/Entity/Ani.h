#pragma once

#include "Data/ConfigRow.h"

#include <string>

// One editor animation: the layout file holding its timeline and the animation to play (empty: none).
class Ani {
public:
    explicit Ani(const ConfigRow& row);
    virtual ~Ani() = default;
    Ani(const Ani&) = delete;
    Ani& operator=(const Ani&) = delete;

    int ID;
    std::string FilePath;
    std::string FileName;
    std::string AniName;
};

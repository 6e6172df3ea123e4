#pragma once

#include "Data/ConfigRow.h"

#include <string>

// The skeleton look of one room or object view.
class Window {
public:
    explicit Window(const ConfigRow& row);
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int WindowID;
    std::string Name;
    std::string Key;
    std::string Json;
    std::string Atlas;
    std::string BadStatusAnimation;
    std::string FixedStatusAnimation;
    std::string ClickAnimation;
};

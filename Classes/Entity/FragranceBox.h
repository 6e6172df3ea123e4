/*
 * Holds the id, name, key and small icon of one choice; copying is disabled, so a record keeps a
 * single identity.
 */
#pragma once

#include "Data/ConfigRow.h"

#include <string>

// One fragrance-box choice of the flush toilet.
class FragranceBox {
public:
    explicit FragranceBox(const ConfigRow& row);
    virtual ~FragranceBox() = default;
    FragranceBox(const FragranceBox&) = delete;
    FragranceBox& operator=(const FragranceBox&) = delete;

    int ID;
    std::string Name;
    std::string Key;
    std::string IconSmall;
};

/*
 * Copies an animation row into a record that outlives it.
 */
#include "Entity/Ani.h"

Ani::Ani(const ConfigRow& row)
    : ID(row.getInt("ID")), FilePath(row.getText("FilePath")), FileName(row.getText("FileName")),
      AniName(row.getText("AniName")) {}

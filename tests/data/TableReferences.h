#pragma once

#include "NamedFiles.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

class ConfigRow;

// The files that the configuration tables under a resource folder name, each read with the reader
// the game uses for it, and the names the tables give looked up in those files:
// - Ani: the layout and the animation it plays; a gesture tool's layout (its Item row has TriggerType
//   2 and AniType 1) holds every tool animation and exactly one "OnHit" event in "aniHit";
// - Role and Window: the skeleton, its atlas and the animations the hero and the objects play;
// - Gather: the sprite sheets.
// A table missing from the folder is not this check's concern (the game's table tests require them).
class TableReferences {
public:
    explicit TableReferences(std::filesystem::path root) : _root(root), _files(std::move(root)) {}

    void check(NamedFiles::Errors& errors);
    // The ".plist" files that Gather names: sprite sheets, not particle lists.
    const std::set<std::string>& sheets() const { return _sheets; }

private:
    using RowCheck = std::function<void(const ConfigRow& row, const std::string& where)>;

    void forEachRow(const char* table, const char* idKey, const RowCheck& check,
                    NamedFiles::Errors& errors) const;
    void checkAnimationRow(const ConfigRow& row, const std::string& where, NamedFiles::Errors& errors);
    void checkGestureTool(const ConfigRow& row, const std::string& where, NamedFiles::Errors& errors) const;
    void checkSkeletonRow(const ConfigRow& row, const std::string& where, const char* atlasKey,
                          const std::vector<const char*>& animationKeys, NamedFiles::Errors& errors) const;

    std::filesystem::path _root;
    NamedFiles _files;
    // Layout file of every Ani row by its ID.
    std::map<int, std::string> _animationFiles;
    std::set<std::string> _sheets;
};

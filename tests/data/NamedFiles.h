#pragma once

#include "Skeleton/SkeletonData.h"
#include "UI/LayoutData.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Reads a file that a table or a layout names, with the reader the game uses for its kind. Each
// fault is one line that starts with `where` (the table row or the layout node naming the file).
class NamedFiles {
public:
    using Errors = std::vector<std::string>;

    explicit NamedFiles(std::filesystem::path root) : _root(std::move(root)) {}

    std::optional<engine::ui::LayoutData> layout(const std::string& name, const std::string& where,
                                                 Errors& errors) const;
    std::optional<engine::SkeletonData> skeleton(const std::string& name, const std::string& where,
                                                 Errors& errors) const;
    void atlas(const std::string& name, const std::string& where, Errors& errors) const;
    void particle(const std::string& name, const std::string& where, Errors& errors) const;
    void sheet(const std::string& name, const std::string& where, Errors& errors) const;

    // The animation (and the skin, unless empty) a skeleton node or a table row plays.
    static void expectAnimation(const engine::SkeletonData& skeleton, const std::string& animation,
                                const std::string& where, Errors& errors);
    static void expectSkin(const engine::SkeletonData& skeleton, const std::string& skin,
                           const std::string& where, Errors& errors);

private:
    // The file's text; nothing (and a fault) when the name is empty or the file is missing.
    std::optional<std::string> read(const std::string& name, const std::string& where, Errors& errors) const;

    std::filesystem::path _root;
};

// Readers that report through the log: each line they write is a fault.
void collectLogged(const std::function<void()>& read, std::vector<std::string>& errors);
std::string readText(const std::filesystem::path& file);

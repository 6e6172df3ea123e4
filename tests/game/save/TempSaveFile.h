#pragma once

#include "Platform/UserDefault.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace savetest {

// Points the user-default store at an empty file of its own for the life of the object, then back
// at the default file.
class TempSaveFile {
public:
    TempSaveFile() {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : test)
            if (c == '/')
                c = '_';
        _path = std::filesystem::temp_directory_path() /
                ("quillop_save_" + std::to_string(::getpid()) + "_" + test + ".json");
        std::filesystem::remove(_path);
        store().setFilePath(_path.string());
    }
    ~TempSaveFile() {
        store().setFilePath("");
        std::filesystem::remove(_path);
        std::filesystem::remove(_path.string() + ".tmp");
        std::filesystem::remove(_path.string() + ".damaged");
    }
    TempSaveFile(const TempSaveFile&) = delete;
    TempSaveFile& operator=(const TempSaveFile&) = delete;

    // Reads the file again, as a restarted game would.
    void reload() { store().setFilePath(_path.string()); }

    void write(const std::string& text) {
        std::ofstream(_path, std::ios::binary) << text;
        reload();
    }

    std::string text() const { return contents(_path); }
    // What the store kept of a damaged file.
    std::string damagedCopy() const { return contents(_path.string() + ".damaged"); }

private:
    static std::string contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static engine::UserDefault& store() { return engine::UserDefault::getInstance(); }

    std::filesystem::path _path;
};

} // namespace savetest

/*
 * Goes through the sound table and tries the files it names with the mixer. namedFiles() parses
 * the table and builds a Sound from each row to get the file name; check() then looks for each
 * file and decodes it, turning failures into lines that begin with the table and the SoundID.
 */
#include "SoundFileCheck.h"

#include "Data/ConfigDataCenter.h"
#include "Data/ConfigRow.h"
#include "Entity/Sound.h"
#include "SoundDecoder.h"

#include <fstream>
#include <rapidjson/document.h>
#include <sstream>

std::vector<SoundFileCheck::NamedFile> SoundFileCheck::namedFiles(std::vector<std::string>& errors) const {
    const char* table = ConfigDataCenter::SOUND_FILE;
    std::vector<NamedFile> files;
    std::ifstream in(_root / table, std::ios::binary);
    if (!in)
        return files;
    std::ostringstream text;
    text << in.rdbuf();
    rapidjson::Document document;
    document.Parse(text.str().c_str());
    if (document.HasParseError()) {
        errors.push_back(std::string(table) + ": not valid JSON");
        return files;
    }
    ConfigRow::forEachRow(document, table, [&files](const ConfigRow& row) {
        Sound sound(row);
        if (!sound.soundFile().empty())
            files.push_back({sound.SoundID, sound.soundFile()});
    });
    return files;
}

std::size_t SoundFileCheck::check(std::vector<std::string>& errors) const {
    std::vector<NamedFile> files = namedFiles(errors);
    // Leaves before the decoder is built, so no audio device is opened when there is nothing to
    // decode.
    if (files.empty())
        return 0;
    SoundDecoder decoder;
    std::size_t decoded = 0;
    for (const NamedFile& named : files) {
        std::string where = std::string(ConfigDataCenter::SOUND_FILE) + ": SoundID " +
                            std::to_string(named.soundId) + ": \"" + named.file + "\" ";
        // Looking for the file first tells a wrong name from a broken sound. A file that two rows
        // name is tested twice and can give a fault for each.
        if (!std::filesystem::is_regular_file(_root / named.file)) {
            errors.push_back(where + "not found");
            continue;
        }
        std::string error;
        if (!decoder.decode(_root / named.file, &error))
            errors.push_back(where + "does not decode: " + error);
        ++decoded;
    }
    return decoded;
}

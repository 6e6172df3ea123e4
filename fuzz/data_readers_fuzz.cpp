// One fuzz target for the data readers: the first byte picks the reader, the rest is the file text.
// Every reader must turn any text into a result or a logged fault, never a crash. The corpus holds
// nesting deep enough to overflow a recursive parser, so libFuzzer's input limit (the largest seed
// unless -max_len says otherwise) lets mutations reach that depth.

#include "Base/Log.h"
#include "Effects/ParticleConfig.h"
#include "Render/Placeholders.h"
#include "Skeleton/SkeletonAtlas.h"
#include "Skeleton/SkeletonData.h"
#include "UI/LayoutData.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    engine::setLogSink([](const std::string&) {});
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    // A seed's first byte is its reader's number (0 to 4); a new reader takes the next number.
    constexpr int kReaders = 5;
    switch (data[0] % kReaders) {
    case 0:
        engine::ui::LayoutData::parse(text, "fuzz.csb", &error);
        break;
    case 1:
        engine::ParticleConfig::parse(text, "fuzz.plist");
        break;
    case 2:
        engine::SkeletonData::parse(text, "fuzz.json", 1.0f, &error);
        break;
    case 3:
        engine::SkeletonAtlas::parse(text, "fuzz.atlas", &error);
        break;
    case 4:
        engine::Placeholders().loadFromString(text, "fuzz.json");
        break;
    }
    return 0;
}

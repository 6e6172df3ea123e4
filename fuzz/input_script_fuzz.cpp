// The input-script reader takes any text a user hands the replay: a script or a logged fault naming
// the line, never a crash.

#include "Base/Log.h"
#include "Testing/InputScript.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::setLogSink([](const std::string&) {});
    engine::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    return 0;
}

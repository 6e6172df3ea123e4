#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// One argument handed to a host method: an int or a UTF-8 text.
using HostArgument = std::variant<int, std::string>;
using HostArguments = std::vector<HostArgument>;

// What a host method gives back: nothing (V), a boolean (Z), an int (I) or a text that may be null.
using HostText = std::optional<std::string>;
using HostAnswer = std::variant<std::monostate, bool, int, HostText>;

using HostMethod = std::function<HostAnswer(const HostArguments&)>;

// The host activity's class, seen from the game: static methods found by name and signature in the
// bridge's type notation ("()V", "()Z", "()I", "(Ljava/lang/String;)V", "(IIIII)V" ...).
// An empty HostMethod means the host lacks that method.
class HostBridge {
public:
    virtual ~HostBridge() = default;
    virtual HostMethod findStaticMethod(const std::string& name, const std::string& signature) = 0;
};

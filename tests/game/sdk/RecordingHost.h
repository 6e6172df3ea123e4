/*
 * Hands out a callable for each offered pair of name and signature, which records its call when it
 * is run, so a lookup that leads to no call can be told apart.
 */
#pragma once

#include "SDK/HostBridge.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// A host that offers only the methods a test names, answers with the given value and records every
// lookup and call.
class RecordingHost : public HostBridge {
public:
    struct Call {
        std::string name;
        std::string signature;
        HostArguments arguments;
    };

    void offer(const std::string& name, const std::string& signature, HostAnswer answer = {}) {
        _offers[{name, signature}] = std::move(answer);
    }

    HostMethod findStaticMethod(const std::string& name, const std::string& signature) override {
        // Recorded before the search, so a miss counts as a lookup too.
        lookups.emplace_back(name, signature);
        auto offer = _offers.find({name, signature});
        if (offer == _offers.end())
            return {};
        // Copied into the callable: a later offer() does not change the answer of a method already
        // found.
        HostAnswer answer = offer->second;
        return [this, name, signature, answer](const HostArguments& arguments) {
            calls.push_back({name, signature, arguments});
            return answer;
        };
    }

    std::vector<std::pair<std::string, std::string>> lookups;
    std::vector<Call> calls;

private:
    std::map<std::pair<std::string, std::string>, HostAnswer> _offers;
};

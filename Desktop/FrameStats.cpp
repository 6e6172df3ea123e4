/*
 * Measures what each drawn frame costs and sums it up as percentiles per set of forms. time runs
 * the frame between clock readings and hands the differences to add, which files them under the
 * form text and compares that text with the previous frame's to spot a screen switch. report only
 * reads what add has gathered. Every sample is kept, so memory grows with the number of frames
 * drawn.
 */
#include "Desktop/FrameStats.h"

#include "GUI/Form.h"
#include "Scene/Scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace {

// The rasteriser works on threads of its own, so the frame's CPU is the process's.
double processCpuMilliseconds() {
    // Seconds and nanoseconds are joined into milliseconds: 2 s and 500000000 ns give 2500.
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double wallMilliseconds() {
    // A steady clock does not jump when the system time is set, so differences hold; a single
    // reading means nothing by itself.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string className(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
    // raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? name.get() : type.name();
}

std::string percentiles(const std::vector<double>& samples) {
    char line[96];
    std::snprintf(line, sizeof line, "p50 %.2f p95 %.2f p99 %.2f", percentile(samples, 50),
                  percentile(samples, 95), percentile(samples, 99));
    return line;
}

} // namespace

double percentile(std::vector<double> samples, double p) {
    if (samples.empty())
        return 0;
    // samples is a copy, so sorting leaves the caller's order of frames untouched.
    std::sort(samples.begin(), samples.end());
    // With 4 samples, p 50 gives rank 2 and p 95 gives ceil(3.8) = 4, the largest. The clamp lifts
    // rank 0 (p = 0) to 1, so the subtraction below cannot wrap around.
    auto rank = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(samples.size())));
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

std::string formNames(const engine::Scene* scene) {
    std::vector<const Form*> forms;
    if (scene) {
        for (const engine::Node* child : scene->getChildren()) {
            if (const auto* form = dynamic_cast<const Form*>(child))
                forms.push_back(form);
        }
    }
    // A stable sort keeps forms with equal z-order in the order of the scene's children.
    std::stable_sort(forms.begin(), forms.end(),
                     [](const Form* a, const Form* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    std::string names;
    for (const Form* form : forms)
        names += (names.empty() ? "" : " + ") + className(typeid(*form));
    return names.empty() ? "-" : names;
}

void FrameStats::time(const std::function<void()>& frame, const std::function<std::string()>& form) {
    double cpuStart = processCpuMilliseconds();
    double wallStart = wallMilliseconds();
    frame();
    add(form(), processCpuMilliseconds() - cpuStart, wallMilliseconds() - wallStart);
}

void FrameStats::add(const std::string& form, double cpuMilliseconds, double wallMilliseconds) {
    Costs& costs = _forms[form];
    costs.cpu.push_back(cpuMilliseconds);
    costs.wall.push_back(wallMilliseconds);
    // The first frame has no predecessor and is no switch. For frames A, A, B only the third is
    // one, booked as "A -> B".
    if (!_lastForm.empty() && form != _lastForm) {
        _switches.cpu.push_back(cpuMilliseconds);
        _switches.wall.push_back(wallMilliseconds);
        // The strict comparison keeps the earliest of equally slow switches.
        if (wallMilliseconds > _slowestSwitchWall) {
            _slowestSwitchWall = wallMilliseconds;
            _slowestSwitch = _lastForm + " -> " + form;
        }
    }
    // Set last, because the test and the switch text above need the previous frame's value.
    _lastForm = form;
}

std::string FrameStats::report() const {
    std::string report;
    // The map is ordered, so the lines come out sorted by form text.
    for (const auto& [form, costs] : _forms) {
        report += "frames " + form + ": " + std::to_string(costs.cpu.size()) + " drawn, cpu ms " +
                  percentiles(costs.cpu) + ", wall ms " + percentiles(costs.wall) + "\n";
    }
    if (!_switches.wall.empty()) {
        char slowest[32];
        std::snprintf(slowest, sizeof slowest, "%.2f", _slowestSwitchWall);
        report += "screen switches: " + std::to_string(_switches.wall.size()) + ", cpu ms " +
                  percentiles(_switches.cpu) + ", wall ms " + percentiles(_switches.wall) + "; slowest " +
                  slowest + " ms wall, " + _slowestSwitch + "\n";
    }
    return report;
}

#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

// The nearest-rank percentile `p` (0 to 100) of `samples`; 0 when there are none.
double percentile(std::vector<double> samples, double p);

// The class names of the scene's forms in drawing order, joined by " + "; "-" when it has none.
std::string formNames(const engine::Scene* scene);

// The CPU and wall time of each drawn frame, grouped by the forms on the stage while it was drawn (--stats).
// A frame after which other forms are on the stage than after the drawn frame before it is a screen
// switch, booked under its forms and once more among the switches.
class FrameStats {
public:
    // Runs `frame`, then books its cost under the forms on the stage after it.
    void time(const std::function<void()>& frame, const std::function<std::string()>& form);
    void add(const std::string& form, double cpuMilliseconds, double wallMilliseconds);
    // One line per form: drawn frames, then CPU and wall milliseconds at the 50th, 95th and 99th
    // percentile; then the same of the screen switches, and the slowest of them, when there were any.
    std::string report() const;

private:
    struct Costs {
        std::vector<double> cpu;
        std::vector<double> wall;
    };
    std::map<std::string, Costs> _forms;
    Costs _switches;
    std::string _slowestSwitch;
    double _slowestSwitchWall = 0;
    std::string _lastForm;
};

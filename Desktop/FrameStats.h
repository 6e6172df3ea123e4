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
class FrameStats {
public:
    // Runs `frame`, then books its cost under the forms on the stage after it.
    void time(const std::function<void()>& frame, const std::function<std::string()>& form);
    void add(const std::string& form, double cpuMilliseconds, double wallMilliseconds);
    // One line per form: drawn frames, then CPU and wall milliseconds at the 50th, 95th and 99th
    // percentile.
    std::string report() const;

private:
    struct Costs {
        std::vector<double> cpu;
        std::vector<double> wall;
    };
    std::map<std::string, Costs> _forms;
};

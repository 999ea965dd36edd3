// Any bytes as a scenario file: the parser either names the line it stopped at or gives a
// scenario whose watches and timeline hold together. Nothing is brought to life: a scenario
// names folders anywhere, and making them is not the parser's business.

#include "sim/Scenario.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<Scenario> scenario = ParseScenario(text, "/scenario-folder", error);
    if (!scenario) {
        if (!error.starts_with("line "))
            std::abort();
        return 0;
    }
    std::set<std::string> names, devices;
    for (const ScenarioWatch& w : scenario->Watches) {
        if (!names.insert(w.Name).second || !devices.insert(w.DevicePath).second)
            std::abort();
        if (w.Letter != 0 && (w.Letter < 'A' || w.Letter > 'Z'))
            std::abort();
        if (!w.CommandChannel && w.Letter == 0)
            std::abort();
        if (w.CommandChannel && !w.ModelGiven)
            std::abort();
    }
    std::vector<bool> mentioned(scenario->Watches.size(), false);
    for (const ScenarioEvent& e : scenario->Events) {
        if (e.Watch >= scenario->Watches.size())
            std::abort();
        mentioned[e.Watch] = true;
    }
    if (std::find(mentioned.begin(), mentioned.end(), false) != mentioned.end())
        std::abort(); // a watch the timeline never mentions is plugged in at the start
    if (!std::is_sorted(scenario->Events.begin(), scenario->Events.end(),
                        [](const ScenarioEvent& a, const ScenarioEvent& b) {
                            return a.AtMilliseconds < b.AtMilliseconds;
                        }))
        std::abort();
    return 0;
}

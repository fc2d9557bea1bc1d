#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "rt/automation/Driver.hpp"

namespace velmora::rt::automation {

// Runs a JSON script of driver steps, stopping at the first step that fails. A script is an
// array of steps or an object {"steps": [...]}; each step is an object with "step" naming it:
//   {"step":"waitFor","path":"a.b","timeout":5000}          a node exists (timeout in ms of clock time)
//   {"step":"waitText","path":"a.b","equals":"Hi","timeout":5000}   or "contains" instead of "equals"
//   {"step":"tap","path":"a.b"}    {"step":"tapAt","x":320,"y":480}
//   {"step":"drag","points":[[x,y],[x,y]],"duration":500}
//   {"step":"back"}   {"step":"shake"}   {"step":"type","text":"abc","path":"a.input"}  (path optional)
//   {"step":"advance","ms":1000}   {"step":"screenshot","name":"title"}  -> <out>/title.png
//   {"step":"tree","name":"title"}  the display tree as JSON -> <out>/title.json (name defaults to "tree")
// timeout defaults to 5000 ms; duration to 500 ms. Paths take "*" for any one node and "**" for
// any number of levels ("**.Game_Start_POP.**.confirm_start_DB"); a path must fit exactly one
// node (see Driver). A failed waitFor leaves the display tree in <out>/waitFor-failed.json.
class ScriptRunner {
public:
    struct Failure {
        std::size_t index = 0;  // 1-based step number (0: the script itself)
        std::string step;       // the step's name
        std::string message;
        std::string describe() const;
    };

    ScriptRunner(Driver& driver, std::filesystem::path outDir);

    [[nodiscard]] std::optional<Failure> runFile(const std::filesystem::path& script);
    [[nodiscard]] std::optional<Failure> run(const nlohmann::json& script);
    // Runs one step object.
    StepResult runStep(const nlohmann::json& step);
    std::size_t stepsRun() const { return m_stepsRun; }

private:
    Driver& m_driver;
    std::filesystem::path m_outDir;
    std::size_t m_stepsRun = 0;
};

}  // namespace velmora::rt::automation

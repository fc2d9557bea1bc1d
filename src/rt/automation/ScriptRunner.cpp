/*
 * Reads a JSON script and carries out its steps in order through a Driver. runFile() parses the
 * text and hands it to run(), which turns the first bad result into a Failure with the step's
 * number. runStep() checks the fields of one step and calls the matching driver method; a missing
 * field or an unknown step name comes back as an error result. The steps share one driver, so the
 * clock and the state of the application carry over from each to the next.
 */
#include "rt/automation/ScriptRunner.hpp"

#include <fstream>
#include <sstream>

#include "rt/display/Point.hpp"

namespace velmora::rt::automation {
namespace {

using nlohmann::json;

// A value of the wrong type counts as absent, so "path": 5 is reported as a missing path.
std::optional<std::string> str(const json& step, const char* key) {
    auto it = step.find(key);
    if (it == step.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Optional numbers of the wrong type fall back to their default: "timeout": "100" is a string and
// leaves 5000.
std::optional<double> num(const json& step, const char* key) {
    auto it = step.find(key);
    if (it == step.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

// A screenshot name becomes a file in the output directory: plain names only.
bool safeName(const std::string& n) {
    // Refusing a leading dot also rules out "..", and the character test below rejects slashes, so
    // the file lands directly in the output directory.
    if (n.empty() || n.size() > 100 || n[0] == '.') return false;
    for (char c : n) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

StepResult fail(std::string why) { return Error{Error::Code::Invalid, std::move(why)}; }

// missing("path", "a node path") reads: needs "path" (a node path). Callers with two keys put the
// second one into what.
StepResult missing(const char* key, const char* what) {
    return fail(std::string("needs \"") + key + "\" (" + what + ")");
}

}  // namespace

std::string ScriptRunner::Failure::describe() const {
    if (index == 0) return "script: " + message;
    return "step " + std::to_string(index) + " (" + step + "): " + message;
}

ScriptRunner::ScriptRunner(Driver& driver, std::filesystem::path outDir)
    : m_driver(driver), m_outDir(std::move(outDir)) {
    // Uses the member because the parameter has already been moved from. A failed waitFor then
    // leaves its tree beside the screenshots.
    m_driver.setOutDir(m_outDir);
}

std::optional<ScriptRunner::Failure> ScriptRunner::runFile(const std::filesystem::path& script) {
    std::ifstream in(script, std::ios::binary);
    if (!in) return Failure{0, "", "cannot read " + script.string()};
    std::stringstream buf;
    buf << in.rdbuf();
    // The false turns exceptions off; broken text gives a discarded value, tested next.
    json doc = json::parse(buf.str(), nullptr, false);
    if (doc.is_discarded()) return Failure{0, "", script.string() + " is not valid JSON"};
    return run(doc);
}

std::optional<ScriptRunner::Failure> ScriptRunner::run(const json& script) {
    // Points into the caller's document, so the list is not copied.
    const json* steps = &script;
    if (script.is_object()) {
        auto it = script.find("steps");
        if (it == script.end()) return Failure{0, "", "no \"steps\" list"};
        steps = &*it;
    }
    if (!steps->is_array()) return Failure{0, "", "the steps must be a list"};
    std::size_t index = 0;
    for (const auto& step : *steps) {
        // Raised before the step runs, so numbering starts at 1 and 0 stays free for faults of the
        // script itself.
        ++index;
        std::string name = "?";
        if (step.is_object()) name = str(step, "step").value_or("?");
        StepResult r = runStep(step);
        // The failing step counts too, and the total runs on over several calls of run().
        ++m_stepsRun;
        if (!r.ok()) return Failure{index, name, r.message()};
    }
    return std::nullopt;
}

StepResult ScriptRunner::runStep(const json& step) {
    if (!step.is_object()) return fail("a step must be an object");
    auto name = str(step, "step");
    if (!name) return missing("step", "the step's name");
    const auto timeout = static_cast<std::int64_t>(num(step, "timeout").value_or(5000));
    const std::string& s = *name;

    if (s == "waitFor") {
        auto path = str(step, "path");
        if (!path) return missing("path", "a node path");
        return m_driver.waitFor(*path, timeout);
    }
    if (s == "waitText") {
        auto path = str(step, "path");
        if (!path) return missing("path", "a node path");
        // When both keys are given, "equals" wins. The test refers to the local string, which
        // outlives the wait because waitText() returns only when it is done.
        if (auto eq = str(step, "equals"))
            return m_driver.waitText(
                *path, [&](const std::string& t) { return t == *eq; }, "\"" + *eq + "\"", timeout);
        if (auto part = str(step, "contains"))
            return m_driver.waitText(
                *path, [&](const std::string& t) { return t.find(*part) != std::string::npos; },
                "to contain \"" + *part + "\"", timeout);
        return missing("equals", "or \"contains\": the expected text");
    }
    if (s == "tap") {
        auto path = str(step, "path");
        if (!path) return missing("path", "a node path");
        return m_driver.tap(*path);
    }
    if (s == "tapAt") {
        auto x = num(step, "x");
        auto y = num(step, "y");
        if (!x || !y) return missing("x", "and \"y\": a stage point");
        return m_driver.tapAt(*x, *y);
    }
    if (s == "drag") {
        auto it = step.find("points");
        if (it == step.end() || !it->is_array() || it->empty()) return missing("points", "a list of [x, y]");
        std::vector<Point> points;
        for (const auto& p : *it) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                return fail("each drag point must be [x, y]");
            points.emplace_back(p[0].get<double>(), p[1].get<double>());
        }
        return m_driver.drag(points, static_cast<std::int64_t>(num(step, "duration").value_or(500)));
    }
    if (s == "back") {
        // The result is dropped: a listener that prevents the default does not fail the step.
        m_driver.pressBack();
        return {};
    }
    if (s == "shake") {
        m_driver.shake();
        return {};
    }
    if (s == "type") {
        auto text = str(step, "text");
        if (!text) return missing("text", "the text to type");
        // Without a path the empty string makes typeText() use the focused field.
        return m_driver.typeText(*text, str(step, "path").value_or(""));
    }
    if (s == "advance") {
        auto ms = num(step, "ms");
        // Zero is accepted and runs no frame.
        if (!ms || *ms < 0) return missing("ms", "milliseconds, not negative");
        m_driver.advance(static_cast<std::int64_t>(*ms));
        return {};
    }
    if (s == "screenshot") {
        auto n = str(step, "name");
        if (!n) return missing("name", "the picture's name");
        if (!safeName(*n)) return fail("screenshot name \"" + *n + "\" must be letters, digits, - _ .");
        // The extension is added in any case, so "a.png" becomes a.png.png.
        return m_driver.screenshot(m_outDir / (*n + ".png"));
    }
    if (s == "tree") {
        const std::string n = str(step, "name").value_or("tree");
        if (!safeName(n)) return fail("tree name \"" + n + "\" must be letters, digits, - _ .");
        return m_driver.writeTree(m_outDir / (n + ".json"));
    }
    return fail("unknown step \"" + s + "\"");
}

}  // namespace velmora::rt::automation

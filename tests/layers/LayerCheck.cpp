/*
 * Checks the quoted includes of a source tree against a fixed set of layer rules. Each source file
 * is given a layer from its relative path, its lines are scanned for includes, and each include is
 * looked up in the folders its compiler would search. An include must first resolve to exactly one
 * file; only then are the layers of the two files compared. At most one violation is recorded per
 * include, and the results follow file path and then line.
 */
#include "layers/LayerCheck.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>
#include <set>
#include <string_view>

namespace velmora::layers {
namespace fs = std::filesystem;

namespace {

enum class Layer { Wire, Rt, Lib, Game, Server, Other };

// There is no default case, so a compiler can warn when a new layer is not handled here. Other
// leaves the switch and gets its name from the final return.
const char* name(Layer l) {
    switch (l) {
        case Layer::Wire: return "wire";
        case Layer::Rt: return "rt";
        case Layer::Lib: return "lib";
        case Layer::Game: return "game";
        case Layer::Server: return "server";
        case Layer::Other: break;
    }
    return "other";
}

// substr shortens its result when s is shorter than p, so a short path compares unequal and does
// not throw.
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The codec classes that build into velmora_wire, beside the rest of the remote-call client.
constexpr std::array<std::string_view, 7> kWireClasses{
    "WireValue", "ZDataPackager", "RpcBatchCodec", "ZRPCError", "ZTypeData", "ZDataFormat", "ZCloner"};

// The order matters: the narrower prefixes come before src/rt/ and src/lib/, which would otherwise
// claim the wire files. The stem drops the extension, so WireValue.hpp and WireValue.cpp are both
// wire, while ZRPCClient.hpp in the same folder is lib.
Layer layerOf(const std::string& rel) {
    if (startsWith(rel, "src/rt/bytes/")) return Layer::Wire;
    if (startsWith(rel, "src/lib/net/rpc/")) {
        const std::string stem = fs::path(rel).stem().string();
        for (std::string_view c : kWireClasses)
            if (stem == c) return Layer::Wire;
        return Layer::Lib;
    }
    if (startsWith(rel, "src/rt/")) return Layer::Rt;
    if (startsWith(rel, "src/lib/")) return Layer::Lib;
    if (startsWith(rel, "src/org/") || startsWith(rel, "src/game/") || startsWith(rel, "src/native/") ||
        rel == "src/main.cpp")
        return Layer::Game;
    if (startsWith(rel, "server/src/")) return Layer::Server;
    return Layer::Other;
}

// Other is not restricted as a source, but no other layer may include it. A new layer needs a case
// here, since one that is not handled would be allowed everything.
bool allowed(Layer from, Layer to) {
    switch (from) {
        case Layer::Wire: return to == Layer::Wire;
        case Layer::Rt: return to == Layer::Rt || to == Layer::Wire;
        case Layer::Lib: return to == Layer::Lib || to == Layer::Wire || to == Layer::Rt;
        case Layer::Game: return to != Layer::Server && to != Layer::Other;
        case Layer::Server: return to == Layer::Server || to == Layer::Wire;
        case Layer::Other: break;
    }
    return true;
}

// Where the compiler looks for a quoted include of this file: its own folder, then the
// include roots its target sees (the server also sees src/ through the wire library).
std::vector<fs::path> searchDirs(const fs::path& root, const std::string& rel, const fs::path& file) {
    // The order of these folders does not affect the result, as the caller tries them all and
    // counts the distinct files found.
    std::vector<fs::path> dirs{file.parent_path()};
    if (startsWith(rel, "server/")) dirs.push_back(root / "server" / "src");
    dirs.push_back(root / "src");
    return dirs;
}

std::string relPath(const fs::path& root, const fs::path& p) {
    // Normalizing first turns src/game/../rt/A.hpp into src/rt/A.hpp, so one file has one
    // spelling. The generic form uses forward slashes, which the prefixes in layerOf rely on.
    return fs::path(p).lexically_normal().lexically_relative(root).generic_string();
}

}  // namespace

std::string describe(const Violation& v) {
    return v.file + ":" + std::to_string(v.line) + ": #include \"" + v.include + "\" " + v.reason;
}

std::vector<Violation> checkIncludes(const fs::path& rootIn) {
    // relPath works on the text of paths alone, so the root must be absolute and free of dots and
    // links before files are listed under it.
    const fs::path root = fs::weakly_canonical(rootIn);
    std::vector<fs::path> files;
    for (const char* top : {"src", "server/src"}) {
        const fs::path dir = root / top;
        // A tree may have only one of the two folders.
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            const auto ext = e.path().extension();
            if (ext == ".hpp" || ext == ".cpp" || ext == ".h") files.push_back(e.path());
        }
    }
    // Directory iteration has no specified order; sorting keeps the report the same from run to
    // run.
    std::sort(files.begin(), files.end());

    // Matches only the quoted form, so includes in angle brackets are ignored. The # must be the
    // first thing on the line after blanks, which leaves out lines that start with //.
    static const std::regex includeLine(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<Violation> out;
    for (const fs::path& file : files) {
        const std::string rel = relPath(root, file);
        const Layer from = layerOf(rel);
        std::ifstream in(file);
        std::string text;
        int lineNo = 0;
        while (std::getline(in, text)) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(text, m, includeLine)) continue;
            const std::string inc = m[1].str();
            // A set, because two search folders can be the same: for a file directly in src, its
            // own folder is also the include root, and the one header found twice must count once.
            std::set<std::string> found;
            for (const fs::path& dir : searchDirs(root, rel, file)) {
                const fs::path candidate = dir / inc;
                if (fs::is_regular_file(candidate)) found.insert(relPath(root, candidate));
            }
            if (found.empty()) {
                out.push_back({rel, lineNo, inc, "names no file of the project"});
                continue;
            }
            if (found.size() > 1) {
                std::string both;
                for (const auto& f : found) both += (both.empty() ? "" : " and ") + f;
                out.push_back({rel, lineNo, inc, "names two files: " + both});
                continue;
            }
            const std::string target = *found.begin();
            const Layer to = layerOf(target);
            // The application shell belongs to rt, so an include of it from rt/display passes the
            // layer test. The second branch catches it, sparing only rt/app itself and
            // rt/automation.
            if (!allowed(from, to)) {
                out.push_back({rel, lineNo, inc,
                               std::string("crosses from layer ") + name(from) + " to layer " + name(to) + " (" +
                                   target + ")"});
            } else if (from == Layer::Rt && startsWith(target, "src/rt/app/") && !startsWith(rel, "src/rt/app/") &&
                       !startsWith(rel, "src/rt/automation/")) {
                out.push_back({rel, lineNo, inc, "reaches the application shell (" + target +
                                                     ") from below it; use rt/base"});
            }
        }
    }
    return out;
}

}  // namespace velmora::layers

#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace velmora::layers {

// The build's layers, by source path relative to the project root:
//   wire   src/rt/bytes/* and the codec files of src/lib/net/rpc  -> wire only
//   rt     src/rt/*                                               -> rt (its bytes are wire)
//   lib    src/lib/*                                              -> lib, wire, rt
//   game   src/org, src/game, src/native, src/main.cpp            -> everything under src/
//   server server/src/*                                           -> server, wire
// Inside rt, only rt/app (the shell) and rt/automation may include rt/app.
// Every quoted include must name exactly one file among the places the compiler would look
// (the including file's folder and its layer's include roots).
struct Violation {
    std::string file;  // relative to the project root
    int line = 0;
    std::string include;
    std::string reason;
};

std::string describe(const Violation& v);

// Reads every .hpp/.cpp under root/src and root/server/src and reports each include that
// crosses a layer, names two files or names none.
std::vector<Violation> checkIncludes(const std::filesystem::path& root);

}  // namespace velmora::layers

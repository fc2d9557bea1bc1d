#pragma once
// Reads the content files of a folder into a Content: every field is required and typed; a missing
// or mistyped one is an error naming the file and where it is. The whole is then checked.
#include "Content.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora::server {

struct ContentResult {
    std::optional<Content> content;
    std::vector<std::string> errors;  // "file: what is wrong", one line each
};

// Reads every content file of `dir` and checks the whole; on any error `content` is empty.
[[nodiscard]] ContentResult loadContent(const std::filesystem::path& dir);

}  // namespace velmora::server

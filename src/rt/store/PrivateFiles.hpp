#pragma once
// Files of the install's data folder, which hold the device id (enough to recover the account) and
// the store's key: the folder is private to the user (0700) and every file in it 0600.
#include <filesystem>
#include <string_view>

namespace velmora::rt {

// Creates the folder (and its parents) when missing and sets it to 0700. False when it cannot be made.
bool makePrivateDir(const std::filesystem::path& dir);
// Creates an empty file 0600 when missing, and sets an existing one to 0600.
bool touchPrivateFile(const std::filesystem::path& file);
// Replaces the file whole with `text` (through a 0600 temporary file renamed over it).
bool writePrivateFile(const std::filesystem::path& file, std::string_view text);

}  // namespace velmora::rt

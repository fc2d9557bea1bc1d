#pragma once
// Random keys, key digests and password hashes (libsodium). Session keys are kept only as digests,
// passwords only as Argon2 hashes, and none of them is ever logged.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::server {

// `bytes` random bytes as lower-case hexadecimal (2 x bytes characters).
std::string randomHex(std::size_t bytes);
// Uniform random integer in [0, bound) (bound > 0).
std::uint32_t randomBelow(std::uint32_t bound);
// Constant-time comparison of two texts.
bool equalSecret(std::string_view a, std::string_view b);
// 32-byte digest of the concatenated parts.
std::vector<std::uint8_t> digest(std::initializer_list<std::span<const std::uint8_t>> parts);
std::vector<std::uint8_t> digestText(std::string_view text);
// Sealing (secretbox): nonce + ciphertext; open() gives nullopt for
// anything not sealed with the same key.
std::vector<std::uint8_t> newSealKey();
std::vector<std::uint8_t> seal(const std::vector<std::uint8_t>& key, std::span<const std::uint8_t> plain);
std::optional<std::vector<std::uint8_t>> open(const std::vector<std::uint8_t>& key, std::span<const std::uint8_t> sealed);
// The server's sealing key from its key file (created with mode 0600 when missing, written whole
// through a temporary file so a crash never leaves half a key). Empty with `error` set on failure.
[[nodiscard]] std::vector<std::uint8_t> loadOrCreateKeyFile(const std::string& path, std::string& error);
// A secret text sealed for storage ("sealed:" + hexadecimal), and back; a text without the prefix is
// an older clear value and is returned as it stands; one that does not open gives nullopt.
std::string sealText(const std::vector<std::uint8_t>& key, std::string_view plain);
std::optional<std::string> openText(const std::vector<std::uint8_t>& key, std::string_view stored);
bool isSealedText(std::string_view stored);
// Password hash for storage, and its check; an empty result means hashing failed.
std::string hashPassword(std::string_view password);
bool checkPassword(const std::string& hash, std::string_view password);

}  // namespace velmora::server

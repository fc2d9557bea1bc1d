#include "Secrets.hpp"

#include <sodium.h>

#include <stdexcept>

namespace velmora::server {
namespace {
void ensureSodium() {
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium could not start");
}
}  // namespace

std::string randomHex(std::size_t bytes) {
    ensureSodium();
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    std::string out(bytes * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), raw.data(), raw.size());
    out.pop_back();
    return out;
}

std::uint32_t randomBelow(std::uint32_t bound) {
    ensureSodium();
    return randombytes_uniform(bound);
}

bool equalSecret(std::string_view a, std::string_view b) {
    ensureSodium();
    if (a.size() != b.size()) return false;
    if (a.empty()) return true;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::vector<std::uint8_t> digest(std::initializer_list<std::span<const std::uint8_t>> parts) {
    ensureSodium();
    crypto_generichash_state st;
    crypto_generichash_init(&st, nullptr, 0, 32);
    for (auto part : parts) {
        // Each part is length-prefixed so that different splits of the same bytes never collide.
        std::uint64_t n = part.size();
        unsigned char len[8];
        for (int i = 0; i < 8; ++i) len[i] = static_cast<unsigned char>(n >> (8 * i));
        crypto_generichash_update(&st, len, sizeof len);
        crypto_generichash_update(&st, part.data(), part.size());
    }
    std::vector<std::uint8_t> out(32);
    crypto_generichash_final(&st, out.data(), out.size());
    return out;
}

std::vector<std::uint8_t> digestText(std::string_view text) {
    return digest({std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())});
}

std::vector<std::uint8_t> newSealKey() {
    ensureSodium();
    std::vector<std::uint8_t> key(crypto_secretbox_KEYBYTES);
    crypto_secretbox_keygen(key.data());
    return key;
}

std::vector<std::uint8_t> seal(const std::vector<std::uint8_t>& key, std::span<const std::uint8_t> plain) {
    ensureSodium();
    std::vector<std::uint8_t> out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    randombytes_buf(out.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out.data() + crypto_secretbox_NONCEBYTES, plain.data(), plain.size(), out.data(), key.data());
    return out;
}

std::optional<std::vector<std::uint8_t>> open(const std::vector<std::uint8_t>& key, std::span<const std::uint8_t> sealed) {
    ensureSodium();
    if (key.size() != crypto_secretbox_KEYBYTES || sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    std::vector<std::uint8_t> out(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES);
    if (crypto_secretbox_open_easy(out.data(), sealed.data() + crypto_secretbox_NONCEBYTES,
                                   sealed.size() - crypto_secretbox_NONCEBYTES, sealed.data(), key.data()) != 0)
        return std::nullopt;
    return out;
}

std::string hashPassword(std::string_view password) {
    ensureSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return out;
}

bool checkPassword(const std::string& hash, std::string_view password) {
    ensureSodium();
    if (hash.empty()) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace velmora::server

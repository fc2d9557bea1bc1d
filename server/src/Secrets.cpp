/*
 * Supplies the server's random values, digests, sealed storage and password hashes on top of
 * libsodium. Functions that use the library go through ensureSodium() first, directly or by way of
 * another function here, so callers need no start-up step. Tokens, bounded integers and nonces
 * draw on a per-thread block of random bytes, while sealing keys come straight from the library's
 * key generator. sealText() and openText() wrap seal() and open() in a prefixed hexadecimal form.
 */
#include "Secrets.hpp"

#include <sodium.h>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace velmora::server {
namespace {
// Random bytes are drawn from the system in blocks, one block per thread at a time: a batch takes
// several small draws (nonces, keys, chances), each of which would otherwise be a system call. Bytes
// handed out are wiped from the block; a forked child starts with an empty block of its own.
constexpr std::size_t kRandomBlock = 4096;
// The unused bytes sit at the front of the block and left counts them; 0 means a refill is due
// before the next draw.
struct RandomBlock {
    unsigned char bytes[kRandomBlock];
    std::size_t left = 0;
};
thread_local RandomBlock t_random;

void ensureSodium() {
    // A function-local static is initialized once even when several threads arrive together, so
    // the fork handler is registered once too.
    static const bool ok = [] {
        if (sodium_init() < 0) return false;
        // The handler runs in the thread that called fork, the one thread the child has, so
        // clearing that thread's block is enough. Without it parent and child would both hand out
        // the same leftover bytes.
        pthread_atfork(nullptr, nullptr, [] {
            sodium_memzero(t_random.bytes, sizeof t_random.bytes);
            t_random.left = 0;
        });
        return true;
    }();
    if (!ok) throw std::runtime_error("libsodium could not start");
}

void randomFill(void* out, std::size_t n) {
    auto* to = static_cast<unsigned char*>(out);
    RandomBlock& block = t_random;
    while (n > 0) {
        if (block.left == 0) {
            randombytes_buf(block.bytes, kRandomBlock);
            block.left = kRandomBlock;
        }
        const std::size_t take = std::min(n, block.left);
        // Bytes are taken from the end of the unused part: with left at 4096, a 24-byte nonce gets
        // bytes 4072 to 4095 and left drops to 4072. A request larger than left drains the block
        // and loops for a refill.
        unsigned char* from = block.bytes + block.left - take;
        std::memcpy(to, from, take);
        sodium_memzero(from, take);
        block.left -= take;
        to += take;
        n -= take;
    }
}
}  // namespace

std::string randomHex(std::size_t bytes) {
    ensureSodium();
    std::vector<unsigned char> raw(bytes);
    randomFill(raw.data(), raw.size());
    // sodium_bin2hex also writes a terminating NUL, so the buffer has one byte more than the
    // digits and pop_back() drops it.
    std::string out(bytes * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), raw.data(), raw.size());
    out.pop_back();
    return out;
}

std::uint32_t randomBelow(std::uint32_t bound) {
    ensureSodium();
    // Also keeps a bound of 0 away from the modulo below.
    if (bound < 2) return 0;
    // Values below 2^32 mod bound are drawn again, so every result is equally likely.
    const std::uint32_t floor = (0u - bound) % bound;
    // With bound 10, floor is 2^32 mod 10 = 6, so draws 0 to 5 are repeated. The 4294967290 values
    // left divide evenly among the ten results.
    for (;;) {
        std::uint32_t r = 0;
        randomFill(&r, sizeof r);
        if (r >= floor) return r % bound;
    }
}

bool equalSecret(std::string_view a, std::string_view b) {
    ensureSodium();
    // sodium_memcmp takes a single length for both sides, so sizes must match first. A difference
    // in length therefore returns early; only the contents are compared in constant time.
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
        // Written lowest byte first by shifting, so the digest doesn't depend on the machine's
        // byte order: a length of 300 gives 44, 1 and six zeros.
        for (int i = 0; i < 8; ++i) len[i] = static_cast<unsigned char>(n >> (8 * i));
        crypto_generichash_update(&st, len, sizeof len);
        crypto_generichash_update(&st, part.data(), part.size());
    }
    std::vector<std::uint8_t> out(32);
    crypto_generichash_final(&st, out.data(), out.size());
    return out;
}

std::vector<std::uint8_t> digestText(std::string_view text) {
    // Even a single text gets the length prefix, so the result differs from a plain hash of the
    // same bytes. Stored digests match only while this scheme stays unchanged.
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
    // Layout is nonce, authentication tag, ciphertext. The nonce is drawn afresh for each call and
    // stored in front because open() needs it again; key must have crypto_secretbox_KEYBYTES
    // bytes.
    std::vector<std::uint8_t> out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    randomFill(out.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(out.data() + crypto_secretbox_NONCEBYTES, plain.data(), plain.size(), out.data(), key.data());
    return out;
}

std::optional<std::vector<std::uint8_t>> open(const std::vector<std::uint8_t>& key, std::span<const std::uint8_t> sealed) {
    ensureSodium();
    // The length test must precede the subtraction below, which would wrap around for short input.
    // Exactly 40 bytes (24 nonce, 16 tag) is valid and opens to an empty result, which is distinct
    // from nullopt.
    if (key.size() != crypto_secretbox_KEYBYTES || sealed.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return std::nullopt;
    std::vector<std::uint8_t> out(sealed.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES);
    if (crypto_secretbox_open_easy(out.data(), sealed.data() + crypto_secretbox_NONCEBYTES,
                                   sealed.size() - crypto_secretbox_NONCEBYTES, sealed.data(), key.data()) != 0)
        return std::nullopt;
    return out;
}

std::vector<std::uint8_t> loadOrCreateKeyFile(const std::string& path, std::string& error) {
    ensureSodium();
    std::vector<std::uint8_t> key(crypto_secretbox_KEYBYTES);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        struct stat st {};
        // Stays -1 unless the file passes the type and size checks, so one comparison after
        // close() covers a wrong file and a failed read alike.
        ssize_t got = -1;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(key.size())) {
            if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);
            got = ::read(fd, key.data(), key.size());
        }
        ::close(fd);
        if (got != static_cast<ssize_t>(key.size())) {
            error = path + ": not a key file of " + std::to_string(key.size()) + " bytes";
            return {};
        }
        return key;
    }
    // Only a missing file leads to a new key. Any other failure stops here, since replacing an
    // existing key would make everything sealed with it unreadable.
    if (errno != ENOENT) {
        error = path + ": " + std::strerror(errno);
        return {};
    }
    crypto_secretbox_keygen(key.data());
    const std::string tmp = path + ".new";
    ::unlink(tmp.c_str());
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    // The data is flushed before link() gives the file its final name, so that name never refers
    // to a partly written key.
    bool ok = fd >= 0 && ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    // link() fails when another process made the key meanwhile: that key is then the one to use.
    ok = ok && (::link(tmp.c_str(), path.c_str()) == 0 || errno == EEXIST);
    ::unlink(tmp.c_str());
    if (!ok) {
        error = path + ": cannot write the key file";
        return {};
    }
    // Reads the key back through the branch above instead of returning the local one, so a process
    // that lost the race to link() gets the winner's key.
    return loadOrCreateKeyFile(path, error);
}

namespace {
constexpr std::string_view kSealedPrefix = "sealed:";
}

bool isSealedText(std::string_view stored) { return stored.substr(0, kSealedPrefix.size()) == kSealedPrefix; }

std::string sealText(const std::vector<std::uint8_t>& key, std::string_view plain) {
    std::vector<std::uint8_t> sealed =
        seal(key, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(plain.data()), plain.size()));
    // A 5-byte text seals to 45 bytes, hence 90 digits, and 97 characters with the prefix.
    std::string out(sealed.size() * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), sealed.data(), sealed.size());
    out.pop_back();
    return std::string(kSealedPrefix) + out;
}

std::optional<std::string> openText(const std::vector<std::uint8_t>& key, std::string_view stored) {
    ensureSodium();
    if (!isSealedText(stored)) return std::string(stored);
    const std::string_view hex = stored.substr(kSealedPrefix.size());
    std::vector<std::uint8_t> sealed(hex.size() / 2);
    std::size_t len = 0;
    // Passing no end pointer makes the decoder refuse a non-hexadecimal character or an odd digit
    // instead of stopping there and reporting success.
    if (sodium_hex2bin(sealed.data(), sealed.size(), hex.data(), hex.size(), nullptr, &len, nullptr) != 0)
        return std::nullopt;
    sealed.resize(len);
    auto plain = open(key, sealed);
    if (!plain) return std::nullopt;
    return std::string(plain->begin(), plain->end());
}

std::string hashPassword(std::string_view password) {
    ensureSodium();
    char out[crypto_pwhash_STRBYTES];
    // The result string carries its own salt and cost settings, so checkPassword() needs nothing
    // else and hashes made with other settings still verify.
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return {};
    return out;
}

bool checkPassword(const std::string& hash, std::string_view password) {
    ensureSodium();
    // An empty hash is what hashPassword() returns on failure; it matches no password.
    if (hash.empty()) return false;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace velmora::server

#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::rt {

// The per-install key-value store of byte values. Failures never throw: a value that cannot be
// read is absent, a write that cannot be done returns false.
class DeviceStore {
public:
    virtual ~DeviceStore() = default;

    [[nodiscard]] virtual bool set(std::string_view key, std::span<const std::uint8_t> value) = 0;
    // nullopt when absent (or unreadable).
    virtual std::optional<std::vector<std::uint8_t>> get(std::string_view key) = 0;
    // True when the key is no longer stored (also when it never was).
    [[nodiscard]] virtual bool remove(std::string_view key) = 0;
    // Removes every entry.
    [[nodiscard]] virtual bool wipe() = 0;
    // The keys of every entry, in no particular order.
    virtual std::vector<std::string> keys() = 0;
    // True for the encrypted on-disk store, false for the in-memory one.
    virtual bool persistent() const = 0;

    [[nodiscard]] bool setString(std::string_view key, std::string_view value);
    [[nodiscard]] std::optional<std::string> getString(std::string_view key);

    // The encrypted store in dataDir, or an in-memory store (with a warning) when it cannot be
    // opened.
    static std::shared_ptr<DeviceStore> open(const std::filesystem::path& dataDir);
    // $XDG_DATA_HOME/velmora, else ~/.local/share/velmora, else ./velmora-data.
    static std::filesystem::path defaultDataDir();

    // The store the program uses. Until setCurrent() is called, the first call opens the store
    // in the running Application's data dir (--data-dir), else in defaultDataDir().
    static std::shared_ptr<DeviceStore> current();
    static void setCurrent(std::shared_ptr<DeviceStore> store);
};

}  // namespace velmora::rt

/*
 * Chooses the store the program uses and adds text access on top of the byte interface. current()
 * opens a store on first need and keeps it in a mutex-guarded slot until setCurrent() replaces it.
 */
#include "rt/store/DeviceStore.hpp"

#include <cstdlib>
#include <mutex>

#include "rt/base/RunMode.hpp"
#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/store/MemoryDeviceStore.hpp"
#include "rt/store/SqliteDeviceStore.hpp"

namespace velmora::rt {

namespace {
std::mutex& currentMutex() {
    static std::mutex m;
    return m;
}
// Callers hold currentMutex(). The reset callback goes through setCurrent(), which takes that lock
// itself; the next current() then opens a store again.
std::shared_ptr<DeviceStore>& currentStore() {
    static std::shared_ptr<DeviceStore> s;
    [[maybe_unused]] static const bool registered =
        WorldRegistry::add(&s, "current device store", WorldRegistry::Kind::Keep,
                           [] { DeviceStore::setCurrent(nullptr); });
    return s;
}
}  // namespace

bool DeviceStore::setString(std::string_view key, std::string_view value) {
    // Stores the characters as they are, with no terminator, so an empty text is a present value
    // of no bytes.
    return set(key, std::span(reinterpret_cast<const std::uint8_t*>(value.data()), value.size()));
}

std::optional<std::string> DeviceStore::getString(std::string_view key) {
    auto v = get(key);
    if (!v) return std::nullopt;
    return std::string(v->begin(), v->end());
}

std::shared_ptr<DeviceStore> DeviceStore::open(const std::filesystem::path& dataDir) {
    auto store = SqliteDeviceStore::open(dataDir);
    if (store.ok()) return std::move(*store);
    logWarn("store", "cannot open the device store in " + dataDir.string() + " (" + store.message() +
                         "); using a memory store, nothing will be kept");
    return std::make_shared<MemoryDeviceStore>();
}

std::filesystem::path DeviceStore::defaultDataDir() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "velmora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "velmora";
    return std::filesystem::path("velmora-data");
}

std::shared_ptr<DeviceStore> DeviceStore::current() {
    std::lock_guard lock(currentMutex());
    auto& s = currentStore();
    if (!s) {
        const RunMode* mode = currentRunMode();
        // Opened under the lock, so two threads asking first cannot open two stores.
        s = open(mode ? mode->dataDir : defaultDataDir());
    }
    return s;
}

void DeviceStore::setCurrent(std::shared_ptr<DeviceStore> store) {
    std::lock_guard lock(currentMutex());
    currentStore() = std::move(store);
}

}  // namespace velmora::rt

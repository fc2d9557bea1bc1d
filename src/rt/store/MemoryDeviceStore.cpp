/*
 * Keeps the values in an ordered map, copying them in and out, so callers never share memory with
 * the store; its writes have no failure result.
 */
#include "rt/store/MemoryDeviceStore.hpp"

namespace velmora::rt {

bool MemoryDeviceStore::set(std::string_view key, std::span<const std::uint8_t> value) {
    m_values.insert_or_assign(std::string(key), std::vector<std::uint8_t>(value.begin(), value.end()));
    return true;
}

std::optional<std::vector<std::uint8_t>> MemoryDeviceStore::get(std::string_view key) {
    // The map's transparent comparison finds a string_view without building a string.
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

bool MemoryDeviceStore::remove(std::string_view key) {
    const auto it = m_values.find(key);
    // A missing key is fine: the promise is only that it is gone afterwards.
    if (it != m_values.end()) m_values.erase(it);
    return true;
}

std::vector<std::string> MemoryDeviceStore::keys() {
    std::vector<std::string> out;
    for (const auto& entry : m_values) out.push_back(entry.first);
    return out;
}

bool MemoryDeviceStore::wipe() {
    m_values.clear();
    return true;
}

}  // namespace velmora::rt

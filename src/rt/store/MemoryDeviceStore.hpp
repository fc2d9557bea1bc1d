#pragma once
#include <map>

#include "rt/store/DeviceStore.hpp"

namespace velmora::rt {

// A store that lives only as long as the object (tests, and the fallback when the database
// cannot be opened).
class MemoryDeviceStore : public DeviceStore {
public:
    bool set(std::string_view key, std::span<const std::uint8_t> value) override;
    std::optional<std::vector<std::uint8_t>> get(std::string_view key) override;
    bool remove(std::string_view key) override;
    bool wipe() override;
    std::vector<std::string> keys() override;
    bool persistent() const override { return false; }

private:
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> m_values;
};

}  // namespace velmora::rt

/*
 * Keeps a single store in a function-local slot and maps names to shared tables. connect() fills
 * the slot and registers the store with a callback to destroy(). The destructor removes the
 * registration, so the registry keeps no pointer to a dead store.
 */
#include "lib/data/ZDataBase.hpp"

#include "lib/data/ZDataError.hpp"
#include "rt/base/WorldRegistry.hpp"

namespace velmora {

namespace {
std::unique_ptr<ZDataBase>& slot() {
    static std::unique_ptr<ZDataBase> s;
    return s;
}
}  // namespace

ZDataBase::~ZDataBase() { rt::WorldRegistry::remove(this); }

ZDataBase& ZDataBase::connect() {
    auto& s = slot();
    if (!s) {
        s = std::make_unique<ZDataBase>(Token{});
        rt::WorldRegistry::add(s.get(), "ZDataBase", rt::WorldRegistry::Kind::Drop, [] { destroy(); });
    }
    return *s;
}

bool ZDataBase::exists() { return slot() != nullptr; }

void ZDataBase::destroy() {
    // The move empties the slot before the destructor runs, so exists() is already false while the
    // tables are released.
    auto dead = std::move(slot());
    dead.reset();
}

std::shared_ptr<ZTable> ZDataBase::createTable(const std::string& name) {
    if (m_tables.find(name) != m_tables.end()) throw ZDataError("table exist");
    auto t = std::make_shared<ZTable>(name);
    m_tables.emplace(name, t);
    return t;
}

void ZDataBase::deleteTable(std::string_view name) {
    if (auto it = m_tables.find(name); it != m_tables.end()) m_tables.erase(it);
}

}  // namespace velmora

/*
 * Keeps the current library in one shared pointer, created on first use and registered with
 * WorldRegistry at that moment.
 */
#include "rt/library/Library.hpp"

#include "rt/base/WorldRegistry.hpp"

namespace velmora::rt {
namespace {
std::shared_ptr<Library>& slot() {
    static std::shared_ptr<Library> s;
    [[maybe_unused]] static const bool registered = WorldRegistry::keepValue("current library", s, nullptr);
    return s;
}
}  // namespace

Library::~Library() = default;

// The raw pointer does not keep the library alive; currentShared() does.
Library* Library::current() { return slot().get(); }

std::shared_ptr<Library> Library::currentShared() { return slot(); }

void Library::setCurrent(std::shared_ptr<Library> library) { slot() = std::move(library); }

}  // namespace velmora::rt

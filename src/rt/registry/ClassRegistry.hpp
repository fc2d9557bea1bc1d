#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/base/Result.hpp"

namespace velmora::rt {

// Factories by dotted class path ("org.module.ui.map.pop.Map_POP"). Filled by explicit
// registration functions at start-up; create() of an unknown path gives null.
template <class Base>
class ClassRegistry {
public:
    using Factory = std::function<std::shared_ptr<Base>()>;

    // Fails for an empty path or factory (Invalid) and for a path already registered (Duplicate:
    // two classes claiming one name is a mistake to surface, not to settle by order).
    Result<void> registerClass(std::string path, Factory factory) {
        if (path.empty()) return Error{Error::Code::Invalid, "empty class path"};
        if (!factory) return Error{Error::Code::Invalid, "no factory for " + path};
        if (m_factories.find(path) != m_factories.end())
            return Error{Error::Code::Duplicate, "class path registered twice: " + path};
        m_factories.emplace(std::move(path), std::move(factory));
        return {};
    }
    // Convenience for default-constructible classes.
    template <class T>
    Result<void> registerType(std::string path) {
        return registerClass(std::move(path), [] { return std::shared_ptr<Base>(std::make_shared<T>()); });
    }
    bool contains(std::string_view path) const { return m_factories.find(path) != m_factories.end(); }
    std::shared_ptr<Base> create(std::string_view path) const {
        auto it = m_factories.find(path);
        if (it == m_factories.end()) return nullptr;
        return it->second();
    }
    // False when the path was not registered.
    [[nodiscard]] bool unregisterClass(std::string_view path) {
        auto it = m_factories.find(path);
        if (it == m_factories.end()) return false;
        m_factories.erase(it);
        return true;
    }
    // Registered paths in sorted order.
    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        out.reserve(m_factories.size());
        for (const auto& [k, f] : m_factories) out.push_back(k);
        return out;
    }
    std::size_t size() const { return m_factories.size(); }
    void clear() { m_factories.clear(); }

private:
    std::map<std::string, Factory, std::less<>> m_factories;
};

}  // namespace velmora::rt

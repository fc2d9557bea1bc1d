/*
 * Finds screen factories by class path and library symbols by linkage name, and works on objects
 * through their member tables. The two factory lookups check that the name exists and return a
 * closure that repeats the lookup when called. The symbol methods build on each other: the
 * singleton cache fills itself from the instance method, which uses the linkage factory.
 */
#include "org/utils/ClassUtil.hpp"

#include <map>
#include <regex>

#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"
#include "rt/library/Library.hpp"

namespace velmora {

rt::ClassRegistry<PopUpBase>& ClassUtil::screens() {
    static rt::ClassRegistry<PopUpBase> r;
    // The static initialiser makes the registration run once, on the first call.
    [[maybe_unused]] static const bool registered =
        rt::WorldRegistry::add(&r, "screen classes", rt::WorldRegistry::Kind::Keep, [] { r.clear(); });
    return r;
}

std::optional<ClassUtil::ScreenFactory> ClassUtil::getClassByPackage(std::string_view path) {
    if (!screens().contains(path)) {
        rt::logError("class", "no class registered for " + std::string(path));
        return std::nullopt;
    }
    // The closure owns a copy of the path, since the view may refer to text that is gone by the
    // time the factory runs.
    std::string p(path);
    return ScreenFactory([p] { return screens().create(p); });
}

std::optional<ClassUtil::SymbolFactory> ClassUtil::getClassByLinkage(std::string_view name) {
    rt::Library* lib = rt::Library::current();
    if (!lib || !lib->hasSymbol(name)) return std::nullopt;
    std::string n(name);
    return SymbolFactory([n]() -> std::shared_ptr<rt::DisplayObject> {
        // The library is read again here, so the factory follows whichever one is current at the
        // call and returns null if there is none.
        rt::Library* l = rt::Library::current();
        return l ? l->createSymbol(n) : nullptr;
    });
}

std::shared_ptr<rt::DisplayObject> ClassUtil::getInstanceByLinkage(std::string_view name) {
    if (auto f = getClassByLinkage(name))
        if (auto obj = (*f)()) return obj;
    return std::make_shared<rt::MovieClip>();
}

std::shared_ptr<rt::DisplayObject> ClassUtil::getSingletonSymbol(const std::string& name) {
    static std::map<std::string, std::shared_ptr<rt::DisplayObject>> made;
    [[maybe_unused]] static const bool registered =
        rt::WorldRegistry::add(&made, "singleton symbols", rt::WorldRegistry::Kind::Keep, [] {
            // The map is emptied before the clips are destroyed at the end of this block, so a
            // destructor that reaches the cache finds an empty map and not one being cleared.
            auto dropped = std::move(made);
            made.clear();
        });
    auto& slot = made[name];
    // The empty fallback clip is cached too: a name first requested while the library lacks it
    // keeps returning that clip until the cache is cleared.
    if (!slot) slot = getInstanceByLinkage(name);
    return slot;
}

std::string ClassUtil::getClassName(std::string_view classPath) {
    auto dot = classPath.rfind('.');
    return std::string(dot == std::string_view::npos ? classPath : classPath.substr(dot + 1));
}

ObjectRef ClassUtil::cloneProperty(const ObjectRef& from, const ObjectRef& to, std::string_view pattern) {
    if (!from || !to) return to;
    std::optional<std::regex> re;
    if (!pattern.empty()) {
        try {
            re.emplace(pattern.begin(), pattern.end());
        } catch (const std::regex_error&) {
            // The pattern is compiled before anything is written, so an invalid one leaves the
            // target untouched.
            return to;
        }
    }
    const ZMemberTable& target = to->memberTable();
    for (const auto& m : from->memberTable().members()) {
        if (m.kind != ZMemberKind::Variable || !m.get) continue;
        // The search is not anchored: "hp" also matches "maxhp", while "^hp$" selects only that
        // name.
        if (re && !std::regex_search(m.name, *re)) continue;
        target.write(*to, m.name, m.get(*from));
    }
    return to;
}

const ZMemberTable* ClassUtil::getClass(const ObjectRef& object) { return object ? &object->memberTable() : nullptr; }

std::string ClassUtil::getClassPackage(const ObjectRef& object) {
    return object ? object->memberTable().classPath() : std::string();
}

}  // namespace velmora

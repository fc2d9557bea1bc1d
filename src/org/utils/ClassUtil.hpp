#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "lib/data/DataValue.hpp"
#include "lib/data/ZMemberTable.hpp"
#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/registry/ClassRegistry.hpp"

namespace velmora {

// Classes by dotted class path and library items by linkage name.
class ClassUtil {
public:
    ClassUtil() = delete;
    using ScreenFactory = std::function<std::shared_ptr<PopUpBase>()>;
    using SymbolFactory = std::function<std::shared_ptr<rt::DisplayObject>()>;

    // Screens by class path ("org.module.ui.summon.pop.Summon_POP").
    static rt::ClassRegistry<PopUpBase>& screens();
    // The factory of the class registered under the path; none (and a logged error) when missing.
    static std::optional<ScreenFactory> getClassByPackage(std::string_view path);
    // The factory of the current library's item of that name; none when the library lacks it.
    static std::optional<SymbolFactory> getClassByLinkage(std::string_view name);
    // A new instance of the library clip of that name, or a new empty clip.
    static std::shared_ptr<rt::DisplayObject> getInstanceByLinkage(std::string_view name);
    // One instance per library name, created on the first request.
    static std::shared_ptr<rt::DisplayObject> getSingletonSymbol(const std::string& name);
    // The class name without its package: "org.a.B" -> "B".
    static std::string getClassName(std::string_view classPath);
    // The class name followed by "_MC".
    static std::string getLinkage(std::string_view classPath) { return getClassName(classPath) + "_MC"; }

    // Copies the variables of `from` whose names match the pattern (a regular expression searched
    // in the name; every name when empty) onto the writable members of the same name of `to`.
    // An invalid pattern copies nothing. Returns `to`.
    static ObjectRef cloneProperty(const ObjectRef& from, const ObjectRef& to, std::string_view pattern = "");
    // The object's class: its member table (null for no object).
    static const ZMemberTable* getClass(const ObjectRef& object);
    // The object's fully qualified class name, "." between package and name; empty for no object.
    static std::string getClassPackage(const ObjectRef& object);
};

}  // namespace velmora

#include "org/core/ClassRegistration.hpp"

#include <string>

#include "org/events/ComController_org.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/utils/ClassUtil.hpp"
#include "rt/base/Log.hpp"

namespace velmora {

void registerFrameworkClasses() {
    if (auto commands = ComController_org::registerCommandClasses(); !commands.ok())
        rt::logError("startup", commands.message());
    auto& screens = ClassUtil::screens();
    for (std::string_view path : PopUpType::all) {
        if (screens.contains(path)) continue;
        std::string p(path);
        if (auto added = screens.registerClass(p, [p] { return std::make_shared<PopUpBase>(p); }); !added.ok())
            rt::logError("startup", added.message());
    }
}

}  // namespace velmora

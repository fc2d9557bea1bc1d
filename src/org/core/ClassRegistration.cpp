#include "org/core/ClassRegistration.hpp"

#include <string>

#include "org/events/ComController_org.hpp"
#include "org/manager/PopUpType.hpp"
#include "org/utils/ClassUtil.hpp"

namespace velmora {

void registerFrameworkClasses() {
    ComController_org::registerCommandClasses();
    auto& screens = ClassUtil::screens();
    for (std::string_view path : PopUpType::all) {
        if (screens.contains(path)) continue;
        std::string p(path);
        screens.registerClass(p, [p] { return std::make_shared<PopUpBase>(p); });
    }
}

}  // namespace velmora

/*
 * Fetches the ticker texts from the server, keeps the non-empty ones in reverse row order and
 * announces the new set with an event.
 */
#include "game/data/FreshThingData.hpp"

#include <algorithm>

#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/net/ServerInterfaceManager.hpp"

namespace velmora {

void FreshThingData::loadFreshThingByServer() {
    ServerInterfaceManager::instance().callDataServer(
        "getFreshThing", {}, [](const WireValue& r) { FreshThingData::instance().onFreshThing(r); });
}

void FreshThingData::onFreshThing(const WireValue& result) {
    std::vector<std::string> lines;
    for (const auto& row : result[0].items()) {
        std::string text = row[0].toText();
        if (!text.empty()) lines.push_back(std::move(text));
    }
    std::reverse(lines.begin(), lines.end());
    // The lines are replaced before the event goes out, so a listener that calls data() reads the
    // new set.
    m_lines = std::move(lines);
    AbcDispatcher::dispatchEvent(ComController_org::instance().FreshThing_UpdateData_COM);
}

}  // namespace velmora

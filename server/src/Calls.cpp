#include "CallTable.hpp"

namespace velmora::server {

void registerAllCalls(CallTable& table) {
    registerLoginCalls(table);
}

}  // namespace velmora::server

#pragma once

namespace velmora {

// Lists the library's class-wide values with the world registry, each with the value it starts
// with (they exist before main, so nothing else would register them). Called by start-up and
// by the tests' world reset; calling it again changes nothing.
void registerLibWorld();

}  // namespace velmora

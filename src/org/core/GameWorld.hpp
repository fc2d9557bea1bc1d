#pragma once

namespace velmora {

// Lists the game's class-wide values (and, through registerLibWorld, the library's) with the
// world registry, each with the value it starts with. Objects of the game register themselves
// when made (singletons, function-local slots); these values exist before main, so they are
// listed here. Called by start-up and by the tests' world reset; calling it again changes nothing.
void registerGameWorld();

}  // namespace velmora

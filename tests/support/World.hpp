#pragma once

namespace velmora::testing {

// Puts every process-wide object back as a fresh process has it: singletons destroyed, the
// clock real again, no delayed calls, frame hooks, loads, tweens or sounds, no current store,
// library or kits, default asset roots, and the class-wide values at their starting values.
// The test main runs it before and after every case; a case may also call it itself.
void resetWorld();

}  // namespace velmora::testing

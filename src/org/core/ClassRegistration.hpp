#pragma once

namespace velmora {

// Fills the framework's registries: the bus commands by their class paths and every screen type
// of PopUpType. A screen whose own class has not been registered yet gets a plain PopUpBase of
// that type, so every screen path can be created; screen families register their classes over it.
void registerFrameworkClasses();

}  // namespace velmora

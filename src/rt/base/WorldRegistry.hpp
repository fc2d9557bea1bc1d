#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::rt {

// The one registry of process-wide state: singletons, the clock, scheduler, frame loop, network
// and sound engines, the current store, library and device kits, and the few class-wide values
// left. Each has an entry whose hook puts it back as a fresh process has it; resetAll() runs
// them all (tests between cases, and the game's teardown).
//
// How things get in, without self-registering static initialisers (so nothing depends on link
// or initialisation order):
//  - An object registers when it is created: a lazily made singleton, or the function-local slot
//    behind a current-object accessor, adds its entry on first use. Something never created is
//    still pristine and needs no entry.
//  - Plain class-wide values exist before main and have no moment of creation, so each layer
//    lists its own in one registration function (called at start-up and by the tests' reset),
//    giving the value they start with. Adding a key that is already there changes nothing.
//
// A Drop entry destroys its object and leaves with it (made again, it registers again); a Keep
// entry resets an object that lives for the whole process and stays. resetAll() runs every Drop
// entry newest first (later objects may use earlier ones), then every Keep entry newest first,
// and repeats while a hook left new Drop entries behind. Hooks run on the calling thread without
// the registry's lock held, so they may register, remove or use anything.
class WorldRegistry {
public:
    enum class Kind { Drop, Keep };

    // Adds an entry for the object at key (its address). False when key is already registered.
    static bool add(const void* key, std::string_view name, Kind kind, std::function<void()> reset);
    // Removes the entry without running it (an object destroyed on its own). Unknown keys are ignored.
    static void remove(const void* key);
    static bool contains(const void* key);

    // Runs every hook as described above. A call from inside a hook is ignored.
    static void resetAll();

    // A class-wide value put back to `initial` on every reset.
    template <class T, class U>
    static bool keepValue(std::string_view name, T& value, U initial) {
        return add(&value, name, Kind::Keep, [&value, initial = T(std::move(initial))] { value = initial; });
    }
};

}  // namespace velmora::rt

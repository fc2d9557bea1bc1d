#pragma once

namespace velmora::rt {

// Volume (0 silent .. 1 full) and pan (-1 left .. 0 centre .. 1 right) of a channel or of the
// whole app.
struct SoundTransform {
    double volume = 1.0;
    double pan = 0.0;
    bool operator==(const SoundTransform&) const = default;
};

}  // namespace velmora::rt

#pragma once

namespace velmora {

// The connecting indicator. Until its view lands, it only tracks whether it is meant to be shown.
class Connecting_CP {
public:
    static void showConnecting() { shown() = true; }
    static void hideConnecting() { shown() = false; }
    static bool isShown() { return shown(); }

private:
    static bool& shown() {
        static bool s = false;
        return s;
    }
};

}  // namespace velmora

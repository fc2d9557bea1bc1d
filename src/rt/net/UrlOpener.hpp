#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace velmora::rt {

// Opens an address outside the program: a web page in the browser, a mailto: link in the mail
// client. Only http, https and mailto addresses are accepted. The desktop handler (xdg-open) is
// started directly with the address as its one argument, never through a shell. In recording
// mode (headless runs, tests) nothing is started: accepted addresses are only recorded.
class UrlOpener {
public:
    // False for a refused address or a handler that cannot be started.
    [[nodiscard]] static bool open(std::string_view url);
    // The checks open() applies: scheme http, https or mailto; no spaces or control characters.
    static bool acceptable(std::string_view url);

    // Until set: on in a headless Application, else on when there is no display (no DISPLAY
    // and no WAYLAND_DISPLAY).
    static void setRecording(bool on);
    // Forgets setRecording(): back to the default choice.
    static void resetRecording();
    static bool recording();
    static std::vector<std::string> recorded();
    static void clearRecorded();
};

}  // namespace velmora::rt

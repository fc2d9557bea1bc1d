/*
 * Checks an address, then either records it or hands it to the desktop's handler in a child
 * process. The recording choice and the recorded list sit in one process-wide state behind a
 * mutex, which every function touching them locks. An explicit setting wins over the default,
 * which is worked out afresh at each query.
 */
#include "rt/net/UrlOpener.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "rt/base/RunMode.hpp"
#include "rt/base/Log.hpp"
#include "rt/base/WorldRegistry.hpp"

extern char** environ;

namespace velmora::rt {

namespace {
constexpr const char* kTag = "open";
constexpr std::size_t kMaxLength = 8192;

struct State {
    std::mutex mutex;
    std::optional<bool> recording;
    std::vector<std::string> recorded;
};
State& state() {
    static State s;
    // A static initializer runs once, so the reset callback is registered on the first call only.
    // The callback needs no capture because s is static.
    [[maybe_unused]] static const bool registered =
        WorldRegistry::add(&s, "url opener", WorldRegistry::Kind::Keep, [] {
            std::lock_guard lock(s.mutex);
            s.recording.reset();
            s.recorded.clear();
        });
    return s;
}

// Without an explicit setting: record in a headless application, or when there is no display.
bool defaultRecording() {
    if (const RunMode* mode = currentRunMode()) return mode->headless;
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return !(x && *x) && !(w && *w);
}

// Only s is lower-cased, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}
}  // namespace

bool UrlOpener::acceptable(std::string_view url) {
    if (url.empty() || url.size() > kMaxLength) return false;
    // Unsigned matters here: with a signed char, bytes above 0x7F would be negative and fail the
    // <= 0x20 test, refusing UTF-8 text.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    if (startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://")) {
        const auto rest = url.substr(url.find("//") + 2);
        return !rest.empty() && rest.front() != '/';
    }
    // "mailto:" is 7 characters long, so something must follow it.
    if (startsWithNoCase(url, "mailto:")) return url.size() > 7;
    return false;
}

bool UrlOpener::open(std::string_view url) {
    if (!acceptable(url)) {
        logWarn(kTag, "refused to open an address that is not http, https or mailto");
        return false;
    }
    const std::string address(url);
    {
        // This block ends the lock before the process is started.
        auto& s = state();
        std::lock_guard lock(s.mutex);
        if (s.recording.value_or(defaultRecording())) {
            s.recorded.push_back(address);
            logInfo(kTag, "recorded " + address);
            return true;
        }
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // Returns an error number directly rather than through errno. Zero means the child was
    // started, not that the page opened.
    const int rc = ::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        logWarn(kTag, "cannot start xdg-open");
        return false;
    }
    // Reap the handler when it exits so no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        // waitpid() is retried only when a signal interrupts it; any other result ends the thread.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void UrlOpener::setRecording(bool on) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.recording = on;
}

void UrlOpener::resetRecording() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.recording.reset();
}

bool UrlOpener::recording() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.recording.value_or(defaultRecording());
}

std::vector<std::string> UrlOpener::recorded() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.recorded;
}

void UrlOpener::clearRecorded() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.recorded.clear();
}

}  // namespace velmora::rt

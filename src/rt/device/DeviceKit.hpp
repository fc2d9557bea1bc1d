#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rt/device/NativeExtension.hpp"

namespace velmora::rt {

// Stand-in for the maker's device kit. Its functions are called through an ExtensionContext for
// EXTENSION_ID with names FUNCTION_PREFIX + operation ("GamesKitOSTREL_getDeviceType").
//
// What it knows: a per-install random device id (48 lowercase hex digits, kept in the file
// "device-id" of the data dir, so it survives restarts and differs between data dirs), the device
// type and model it was configured with, the OS release, and the texts set through its setters.
// Every other value answers the text "null". Reports and log lines are recorded and logged, and
// each report is acknowledged with a REPORT_SUCCESS_CODE status event.
class DeviceKit : public NativeExtension {
public:
    static constexpr const char* EXTENSION_ID = "com.ostrel.gameskit";
    static constexpr const char* FUNCTION_PREFIX = "GamesKitOSTREL_";
    static constexpr const char* DEVICE_ID_FILE = "device-id";
    // Status sent after each report (launch 1, login 2, end 3), on a later scheduler pass.
    static constexpr const char* REPORT_SUCCESS_CODE = "GAMESKIT_REPORT_SUCCESS_OSTREL";
    static constexpr const char* REPORT_ADDRESS = "local:devicekit";

    // Replaces the current kit with one for this data dir, device type and model; the
    // local-notification kit is configured for the same data dir. The app shell calls it with
    // --data-dir, --device-type and --device-model.
    static std::shared_ptr<DeviceKit> configure(const std::filesystem::path& dataDir, std::string deviceType = "linux",
                                                std::string deviceModel = "linux");
    // The current kit; one for the default data dir and "linux"/"linux" when none was configured.
    static std::shared_ptr<DeviceKit> current();
    // Forgets the current kit (the next current() makes a default one).
    static void resetCurrent();
    // $XDG_DATA_HOME/velmora, else $HOME/.local/share/velmora, else ./velmora-data.
    static std::filesystem::path defaultDataDir();

    DeviceKit(std::filesystem::path dataDir, std::string deviceType, std::string deviceModel);

    nlohmann::json call(std::string_view function, const nlohmann::json& args) override;

    // The answer of a value operation without the prefix ("getUUID2"); "null" when unknown.
    std::string value(std::string_view operation) const;

    const std::string& deviceId() const { return m_deviceId; }
    const std::filesystem::path& dataDir() const { return m_dataDir; }
    const std::string& deviceType() const { return m_deviceType; }
    const std::string& deviceModel() const { return m_deviceModel; }
    unsigned developMode() const { return m_developMode; }

    struct Report {
        std::string operation;                      // "reportLoginEvent", ...
        std::map<std::string, std::string> fields;  // the [key, value] pairs it was sent
    };
    const std::vector<Report>& reports() const { return m_reports; }
    const std::vector<std::string>& logLines() const { return m_logLines; }

private:
    void loadOrCreateDeviceId();
    void announce(int requestType, std::string_view operation);
    std::string appType() const;

    std::filesystem::path m_dataDir;
    std::string m_deviceType;
    std::string m_deviceModel;
    std::string m_deviceId;
    std::map<std::string, std::string, std::less<>> m_set;  // texts given to the setters, by setter suffix
    unsigned m_developMode = 1;
    std::vector<Report> m_reports;
    std::vector<std::string> m_logLines;
};

}  // namespace velmora::rt

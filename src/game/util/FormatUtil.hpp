#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Text operations shared by the game: kind-id padding for picture names, account-name cleaning.
class FormatUtil {
public:
    FormatUtil() = delete;
    static constexpr const char* ACCOUNT_NAME_PATTERN = R"(^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}$)";
    // "7" -> "007", "12" -> "012"; any other length unchanged.
    static std::string IDFromatChange(std::string_view id);
    // Every U+0020 removed, wherever it stands; other white space stays.
    static std::string trim(std::string_view s);
    static std::vector<std::string> resolveServerData(std::string_view s);
    static bool isEmail(std::string_view s);
};

}  // namespace velmora

/*
 * Turns a server error payload into one line of text and shows it in the message box. The server's
 * own message is the starting point, and two known failures replace it with texts from the
 * language table.
 */
#include "org/events/command/err/Err_Server_COM.hpp"

#include "lib/net/rpc/ZRPCError.hpp"
#include "org/data/enum/Constants.hpp"
#include "org/events/command/err/Err_Server_VO.hpp"
#include "org/manager/GlobalManagerState.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"

namespace velmora {
namespace {
constexpr const char* kConnectFailText = "UI_0928_22";
constexpr const char* kTimeOutText = "MESSAGE_31";
}  // namespace

// Splits a bilingual message at "&&": "A&&B&&C" gives "B" in Japanese and "A" otherwise, while a
// message without "&&" is used whole.
std::string Err_Server_COM::textFor(int id, const std::string& message) {
    std::string text = message;
    auto sep = message.find("&&");
    if (sep != std::string::npos) {
        text = GlobalManagerState::language == Constants::Language_JP ? message.substr(sep + 2)
                                                                       : message.substr(0, sep);
        // A third part (a second "&&") is not shown.
        if (auto more = text.find("&&"); more != std::string::npos) text = text.substr(0, more);
    }
    if (id == ZRPCError::CONNECT_FAIL_ID) text = LanguageManager::instance().getValueById(kConnectFailText);
    // Compares the untouched message, not the split text, and comes last, so the time-out text
    // wins over the connect-fail one.
    if (message == ZRPCError::TIME_OUT) text = LanguageManager::instance().getValueById(kTimeOutText);
    return text;
}

void Err_Server_COM::execute(const IVOPtr& payload) {
    // A null payload or one of another type falls back to id 0 and an empty message, and the box
    // is still shown.
    auto vo = std::dynamic_pointer_cast<Err_Server_VO>(payload);
    int id = vo ? vo->id : 0;
    std::string message = vo ? vo->message : std::string();
    MessageBox_CP::instance().show(textFor(id, message));
}

}  // namespace velmora

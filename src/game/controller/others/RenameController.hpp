#pragma once
#include <memory>
#include <optional>
#include <string>

#include "lib/net/rpc/WireValue.hpp"
#include "org/core/Singleton.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {
class NativeText;
class TextField;
}  // namespace velmora::rt

namespace velmora {

class BackBar_CP;
class Rename_POP;

// The rename screen's controller: a name of 1 to 9 characters sent with "playerRename"; the
// player record takes it when the server says 1. On a device (a device type is known) a native
// input of at most 9 characters keeps only ASCII letters and digits as they are typed; elsewhere
// the layout's field is the input, unfiltered. Dropped at a language switch.
class RenameController : public Singleton<RenameController> {
public:
    static constexpr int kMaxChars = 9;

    explicit RenameController(Token);
    ~RenameController();

    // At every opening of the screen.
    void inil(const std::shared_ptr<Rename_POP>& screen);
    // Sends the typed name, or says it is invalid (nothing sent) when empty or too long.
    void doConfirm();
    // The server's answer: [1] took the name, anything else refused it.
    void renameComplete(const WireValue& reply);
    // A refusal by the server (an error reply): its message in a message box; the input and its
    // text stay.
    void showRefusal(const std::string& message);
    // Back to the More menu; nothing is sent.
    void doReturn();
    // The screen left the stage: the input is let go; the next opening makes a new one.
    void stageDestroy();

    // The input's text (the native input's, or the layout field's).
    std::string inputValue() const;
    // The name sent with the last request.
    const std::string& name() const { return m_name; }
    const std::shared_ptr<rt::NativeText>& nativeInput() const { return m_native; }
    const std::shared_ptr<rt::TextField>& tfTips() const { return m_tfTips; }
    const std::shared_ptr<BackBar_CP>& backBar() const { return m_backBar; }

private:
    void onChange();
    void setInputValue(const std::string& text);

    std::weak_ptr<Rename_POP> m_screen;
    bool m_hasScreen = false;
    std::shared_ptr<BackBar_CP> m_backBar;
    std::string m_name;
    std::shared_ptr<rt::NativeText> m_native;
    std::shared_ptr<rt::TextField> m_field;  // the layout's field when it is the input
    std::optional<std::string> m_inputText;
    std::shared_ptr<rt::TextField> m_tfTips;
    rt::ListenerId m_leaveId = 0;
    bool m_keysForwarded = false;
};

}  // namespace velmora

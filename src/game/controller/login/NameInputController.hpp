#pragma once
#include <memory>
#include <string>

#include "org/core/Singleton.hpp"
#include "lib/net/rpc/WireValue.hpp"
#include "rt/events/EventDispatcher.hpp"

namespace velmora::rt {
class NativeText;
}

namespace velmora {

class Name_Input_POP;

// The name screen's controller: a native input of at most 9 letters and digits over the name
// field, the confirm that sends the creation batch, and the back button.
class NameInputController final : public Singleton<NameInputController> {
public:
    static constexpr int kMaxChars = 9;

    explicit NameInputController(Token) {}
    ~NameInputController();
    void init(const std::shared_ptr<Name_Input_POP>& screen);
    static void destory();

    // Keeps only a-z, A-Z and 0-9, in their order.
    static std::string filterName(const std::string& text);
    // Gives a native text input back to the device: its listeners removed, disposed, dropped.
    static void closeInput(std::shared_ptr<rt::NativeText>& input);
    std::string nameText() const;
    void confirm();
    void back();
    // The creation batch's reply: dictionaries, then the reply is applied.
    static void onCreated(const WireValue& reply);

    std::shared_ptr<rt::NativeText> input() const { return m_input; }

private:
    void release();
    std::weak_ptr<Name_Input_POP> m_screen;
    std::shared_ptr<rt::NativeText> m_input;
    std::string m_lastFiltered;
    bool m_forwardKeys = false;
};

}  // namespace velmora

#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/Point.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// A message with one OK button on the top layer, over the shared input cover. While it is up the
// back key presses OK. The message is HTML of the text fields' small subset; anything else in it
// shows as the text it is.
class MessageBox_CP : public PopUpBase {
    struct Key {};

public:
    explicit MessageBox_CP(Key);
    static std::shared_ptr<MessageBox_CP> make() { return std::make_shared<MessageBox_CP>(Key{}); }

    static MessageBox_CP& instance() { return DialogSlot<MessageBox_CP>::get(); }
    static bool exists() { return DialogSlot<MessageBox_CP>::made(); }
    static void destroy() { DialogSlot<MessageBox_CP>::destroy(); }
    // True while the box is on the stage.
    static bool onStage() { return exists() && instance().stage() != nullptr; }

    // Shows the message; OK closes the box and then runs fun. Without p the box rests at (72, 300).
    // A second show while up replaces text and action (the box is put back on top).
    void show(const std::string& message, std::function<void()> fun = {}, std::optional<rt::Point> p = std::nullopt,
              const std::string& align = "left");
    // Presses OK (what the button and the back key do).
    void clickOk();

    // The message field made over the layout's placeholder.
    const std::shared_ptr<rt::TextField>& messageField() const { return m_message; }
    const DialogRecord& hook() const { return m_record; }

    std::shared_ptr<rt::TextField> Txt_tile_DB;
    std::shared_ptr<rt::TextField> Txt_content_EB;
    std::shared_ptr<rt::MovieClip> okmc_DB;
    const ViewFieldTable& fieldTable() const override;

protected:
    void removeStageEvent(rt::Event* event) override;

private:
    std::shared_ptr<rt::TextField> m_message;
    std::function<void()> m_fun;
    bool m_wired = false;
    DialogRecord m_record;
};

}  // namespace velmora

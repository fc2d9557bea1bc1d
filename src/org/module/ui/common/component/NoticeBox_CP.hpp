#pragma once
#include <memory>
#include <string>
#include <vector>

#include "org/core/PopUpBase.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/DialogSlot.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// A modal, scrolling list of the game notices (or of one text), centred on the stage over a cover
// on the overlay layer. It sets no back action. Closing it in notice mode asks for the mercenary
// report, which answers in this box.
class NoticeBox_CP : public PopUpBase {
    struct Key {};

public:
    explicit NoticeBox_CP(Key);
    static std::shared_ptr<NoticeBox_CP> make() { return std::make_shared<NoticeBox_CP>(Key{}); }

    // Every access sets the title to the text of "MENU_MISC_01".
    static NoticeBox_CP& instance();
    static bool exists() { return DialogSlot<NoticeBox_CP>::made(); }
    static void destroy() { DialogSlot<NoticeBox_CP>::destroy(); }
    static bool onStage() { return exists() && DialogSlot<NoticeBox_CP>::get().stage() != nullptr; }

    // A non-empty text is the one entry; an empty one lists the game notices (notice mode).
    void show(const std::string& text = "", bool goOn = true);
    void clickOk();
    bool noticeMode() const { return m_noticeMode; }

    // Lays out one outlined entry per HTML text in the list container, each `width` px wide and
    // placed below the previous one; returns the content height. Earlier entries are freed.
    static double buildEntries(rt::DisplayObjectContainer& list, const std::vector<std::string>& htmlTexts,
                               double width);
    static void clearEntries(rt::DisplayObjectContainer& list);

    std::shared_ptr<rt::TextField> Txt_tile_DB;
    std::shared_ptr<rt::MovieClip> scrollBar_DB;
    std::shared_ptr<rt::MovieClip> okmc_DB;
    // The list clip of the layout (not a bound field: its name has no suffix).
    std::shared_ptr<rt::MovieClip> container;
    const ViewFieldTable& fieldTable() const override;
    const DialogRecord& hook() const { return m_record; }

protected:
    void removeStageEvent(rt::Event* event) override;

private:
    std::vector<std::string> gameNotices() const;
    bool m_noticeMode = false;
    bool m_wired = false;
    DialogRecord m_record;
};

}  // namespace velmora

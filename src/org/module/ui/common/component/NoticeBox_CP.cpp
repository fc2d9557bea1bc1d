/*
 * Turns notices, or one given text, into stroked text entries stacked in a container that scrolls
 * through a 307 by 369 window. An empty text switches on notice mode, and clickOk then goes on to
 * getMercenaryData after closing. When there are no notices the box is not opened: that call is
 * made at once, or after a message box is confirmed if goOn is false. The static entry functions
 * also serve NoticeBoxLite_CP.
 */
#include "org/module/ui/common/component/NoticeBox_CP.hpp"

#include "game/controller/mercenary/MercenaryMainController.hpp"
#include "game/data/NoticeData.hpp"
#include "org/manager/FontManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/DisplayObjectUtil.hpp"
#include "org/utils/ListUtil.hpp"
#include "org/utils/RectUtil.hpp"
#include "rt/display/Stage.hpp"

namespace velmora {

const ViewFieldTable& NoticeBox_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Txt_tile_DB", &NoticeBox_CP::Txt_tile_DB)
                                            .field("scrollBar_DB", &NoticeBox_CP::scrollBar_DB)
                                            .field("okmc_DB", &NoticeBox_CP::okmc_DB);
    return table;
}

NoticeBox_CP::NoticeBox_CP(Key) {
    bindView(DialogParts::layout("NoticeBox_CP_view"));
    setName("NoticeBox_CP");  // scripts and the display tree name it so
    container = DialogParts::clipChild(*this, "container");
    if (!container) {
        container = std::make_shared<rt::MovieClip>();
        addChild(container);
    }
}

NoticeBox_CP& NoticeBox_CP::instance() {
    NoticeBox_CP& box = DialogSlot<NoticeBox_CP>::get();
    if (box.Txt_tile_DB) box.Txt_tile_DB->setText(LanguageManager::instance().getValueById("MENU_MISC_01"));
    return box;
}

void NoticeBox_CP::clearEntries(rt::DisplayObjectContainer& list) {
    ListUtil::clearListControl(&list);
    // This copy of the child list keeps the entries alive after removeChildren, so their bitmap
    // data can still be reached below.
    const auto entries = list.children();
    list.removeChildren();
    for (const auto& e : entries)
        if (auto* picture = dynamic_cast<rt::Bitmap*>(e.get()); picture && picture->bitmapData())
            picture->bitmapData()->dispose();
}

double NoticeBox_CP::buildEntries(rt::DisplayObjectContainer& list, const std::vector<std::string>& htmlTexts,
                                  double width) {
    clearEntries(list);
    // The entries take the shared default format, made white and left-aligned for every later user.
    rt::TextFormat& shared = FontManager::defaultFormat();
    shared.color = 0xFFFFFF;
    shared.align = rt::TextFormatAlign::LEFT;
    double y = 0;
    for (const auto& html : htmlTexts) {
        auto field = std::make_shared<rt::TextField>();
        field->setWidth(width);
        field->setWordWrap(true);
        field->setMultiline(true);
        field->setSelectable(false);
        field->setDefaultTextFormat(shared);
        field->setHtmlText(html);
        // Measured after width, wrapping and text are set, because the height depends on how the
        // lines break.
        field->setHeight(field->textHeight() + 5);
        field->setY(y);
        list.addChild(field);
        auto picture = DisplayObjectUtil::getStrokeText(*field);
        list.removeChild(field);
        // Heights of 25 and 45 put the first two entries at y 0 and 25, and a third at 70.
        y += field->height();
    }
    return RectUtil::getFullBounds(list).height;
}

std::vector<std::string> NoticeBox_CP::gameNotices() const {
    std::vector<std::string> texts;
    // Null notices are skipped, so a list holding nothing else counts as empty in show.
    for (const auto& n : NoticeData::instance().gameNotice())
        if (n) texts.push_back(n->content());
    return texts;
}

void NoticeBox_CP::show(const std::string& text, bool goOn) {
    ++m_record.shownCount;
    m_record.lastText = text;
    // Old entries go and full scale returns before the box is measured; otherwise earlier content
    // or an unfinished motion would distort the size used for centring.
    clearEntries(*container);
    const rt::Stage* st = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    setScaleX(1);
    setScaleY(1);
    const double boxW = width(), boxH = height();
    // On a 640 by 960 stage a box of 500 by 600 rests at (70, 180).
    const rt::Point place{((st ? st->stageWidth() : 640) - boxW) / 2, ((st ? st->stageHeight() : 960) - boxH) / 2};
    std::vector<std::string> entries;
    if (text.empty()) {
        m_noticeMode = true;
        entries = gameNotices();
        // Leaves before the cover is added and the box joins the layer, so this path has nothing
        // to undo.
        if (entries.empty()) {
            if (!goOn)
                MessageBox_CP::instance().show(LanguageManager::instance().getValueById("EVENT_1023_22"),
                                               [] { MercenaryMainController::getMercenaryData(); });
            else
                MercenaryMainController::getMercenaryData();
            return;
        }
    } else {
        entries.push_back(text);
    }
    const double contentHeight = buildEntries(*container, entries, 307);
    DialogParts::setCaption(okmc_DB.get(), LanguageManager::instance().getValueById("EVENT_1023_05"));
    // The cover goes on popLayer3 while the box itself goes on the tip layer; clickOk must name
    // the same cover layer to take it off.
    if (GlobalManager::exists()) GlobalManager::instance().addCover("popLayer3", 10);
    auto self = std::static_pointer_cast<NoticeBox_CP>(shared_from_this());
    DialogParts::openMotion(self, place, boxH, false);
    if (rt::Sprite* layer = DialogParts::tipLayer()) layer->addChild(self);
    ListUtil::registeredListVerticalControl(container, std::make_shared<rt::Rect>(0, 0, 307, 369), contentHeight,
                                            scrollBar_DB);
    // Comes after addChild because stage() is null until the box hangs in the display tree.
    if (!m_wired && stage()) {
        m_wired = true;
        ButtonUtil::createButton(okmc_DB, [weak = std::weak_ptr<NoticeBox_CP>(self)] {
            if (auto box = weak.lock()) box->clickOk();
        });
    }
}

// The box and its cover are gone and the mode is switched off before the report is requested. The
// report can then reopen this box with its text, and the OK on that text does not request it
// again.
void NoticeBox_CP::clickOk() {
    if (GlobalManager::exists()) GlobalManager::instance().removeCover("popLayer3");
    if (auto* p = parent()) p->removeChild(this);
    if (m_noticeMode) {
        m_noticeMode = false;
        MercenaryMainController::getMercenaryData();
    }
}

void NoticeBox_CP::removeStageEvent(rt::Event* event) {
    PopUpBase::removeStageEvent(event);
    // Leaving the stage resets the flag, so the next show calls createButton anew.
    m_wired = false;
}

}  // namespace velmora

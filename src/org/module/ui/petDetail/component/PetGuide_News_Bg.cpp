/*
 * Builds one news row, a centred picture with outlined text below it and an optional coloured
 * background behind both. The constructor lays the row out with whatever is there, and
 * resetPosition() does it again once the picture has come, since its height moves the text and
 * changes the background.
 */
#include "org/module/ui/petDetail/component/PetGuide_News_Bg.hpp"

#include <string>

#include "org/manager/FontManager.hpp"
#include "org/utils/DisplayObjectUtil.hpp"
#include "org/utils/ImageLoader.hpp"
#include "org/utils/RectUtil.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

PetGuide_News_Bg::PetGuide_News_Bg(std::shared_ptr<PictureNewsVO> item) : m_item(std::move(item)) {
    setMouseEnabled(false);
    setMouseChildren(false);
    m_head->setName("head");
    m_textClip->setName("text");
    if (m_item) m_head->addChild(m_item->getImg());
    addChild(m_head);
    addChild(m_textClip);
    if (m_item && !m_item->newsData.empty()) {
        // A copy of the shared default format: the row's text is white and left-aligned.
        rt::TextFormat format = FontManager::defaultFormat();
        format.color = 0xFFFFFF;
        format.align = rt::TextFormatAlign::LEFT;
        auto field = std::make_shared<rt::TextField>();
        // Set before the text, because a default format applies to text put in afterwards.
        field->setDefaultTextFormat(format);
        field->setSelectable(false);
        field->setWordWrap(true);
        field->setMultiline(true);
        field->setWidth(WIDTH - 60);
        field->setHtmlText(m_item->newsData);
        // The width, wrapping and text must be set by now, as the measured height depends on the
        // line breaks.
        field->setHeight(field->textHeight() + 5);
        // The field serves only as the source; the row shows the outlined object made from it.
        m_text = DisplayObjectUtil::getStrokeText(*field);
        if (m_text) {
            if (m_text->parent()) m_text->parent()->removeChild(m_text.get());
            m_text->setX((WIDTH - m_text->width()) / 2);
            m_text->setY(0);
            m_textClip->addChild(m_text);
        }
    }
    place();
}

PetGuide_News_Bg::~PetGuide_News_Bg() {
    // The bitmap of the outlined text belongs to this row and is released with it, not in
    // dispose(), which only takes the row off its parent.
    if (m_text && m_text->bitmapData()) m_text->bitmapData()->dispose();
}

void PetGuide_News_Bg::place() {
    m_placedWithPicture = m_item && m_item->isComplete();
    // The text starts 10 below the picture's lower edge, so this depends on the picture's current
    // height.
    if (m_text) m_textClip->setY(m_head->y() + m_head->height() + 10);
    m_head->setX((WIDTH - m_head->width()) / 2);
    if (!m_item || std::to_string(m_item->bgColor).size() < 8) return;
    // The old background goes first: left in place, it would be counted in the full bounds that
    // give the new one its height.
    if (m_bg) {
        m_bg->graphics().clear();
        removeChild(m_bg.get());
    }
    m_bg = std::make_shared<rt::Shape>();
    m_bg->setName("background");
    m_bg->graphics().beginFill(m_item->bgColor & 0xFFFFFF, 1);
    m_bg->graphics().drawRect(0, 0, WIDTH, RectUtil::getFullBounds(*this).height);
    m_bg->graphics().endFill();
    // Index 0 puts it behind the picture and the text.
    addChildAt(m_bg, 0);
}

void PetGuide_News_Bg::resetPosition() {
    // The item turns complete just before its picture's action runs, so the row remembers whether
    // the picture was there when it last placed its parts.
    if (m_placedWithPicture) return;
    // May run more than once while the picture is incomplete; place() replaces the background
    // instead of adding a second.
    place();
}

void PetGuide_News_Bg::dispose() {
    if (parent()) parent()->removeChild(this);
}

}  // namespace velmora

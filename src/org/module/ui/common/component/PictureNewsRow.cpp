/*
 * Builds one news row from a picture and, beneath it, stroked text, with an optional coloured
 * background and hit area behind them. The constructor creates the parts and initPosition arranges
 * them; it replaces its own shapes, so it can be run again after a size changes. tapsPart tells
 * whether a mouse event fell on the picture or the text rather than elsewhere in the row.
 */
#include "org/module/ui/common/component/PictureNewsRow.hpp"

#include <algorithm>
#include <string>

#include "game/data/vo/PetVO.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/manager/FontManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/utils/DisplayObjectUtil.hpp"
#include "org/utils/ImageLoader.hpp"
#include "org/utils/RectUtil.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

PictureNewsRow::PictureNewsRow(std::shared_ptr<PictureNewsVO> item, double width, bool hitArea)
    : m_item(std::move(item)), m_width(width), m_hitArea(hitArea) {
    setMouseEnabled(true);  // the row is the tap target
    if (m_item->petID > 0) m_pet = SearchUtil::searchPetID(m_item->petID);
    // The item's own image comes first; without an address for one, the pet's big picture is used.
    // With no pet either, the row has no picture and the text starts at y 10.
    if (m_item->imgUrl.empty()) {
        if (auto picture = m_pet ? ObjectPools::fetchBitmapData(m_pet->bigPictureName()) : nullptr)
            m_head = std::make_shared<rt::Bitmap>(picture);
    } else {
        m_head = m_item->getImg();
    }
    if (m_head) addChild(m_head);
    if (!m_item->newsData.empty()) {
        // The shared default format stays as it is: the row's white, left-aligned text uses a copy.
        rt::TextFormat format = FontManager::defaultFormat();
        format.color = 0xFFFFFF;
        format.align = rt::TextFormatAlign::LEFT;
        auto field = std::make_shared<rt::TextField>();
        // A row 600 wide wraps its text at 520, and the finished picture is then centred by its
        // own width.
        field->setWidth(m_width - 80);
        field->setWordWrap(true);
        field->setMultiline(true);
        field->setSelectable(false);
        field->setDefaultTextFormat(format);
        field->setHtmlText(m_item->newsData);
        field->setHeight(field->textHeight() + 5);
        addChild(field);
        m_text = DisplayObjectUtil::getStrokeText(*field);
        // The parent checks here and below keep the children right whether or not getStrokeText
        // has already changed them.
        if (field->parent()) removeChild(field.get());
        if (m_text && !m_text->parent()) addChild(m_text);
        if (m_text) m_text->setX((m_width - m_text->width()) / 2);
    }
    initPosition();
}

PictureNewsRow::~PictureNewsRow() {
    // Only the text picture, made for this row, is disposed. The head picture comes from the pool
    // or the item and is left alone.
    if (m_text && m_text->bitmapData()) m_text->bitmapData()->dispose();
}

void PictureNewsRow::initPosition() {
    double headBottom = 0, headWidth = 0;
    if (m_head) {
        if (m_head->width() > m_width) m_head->setWidth(m_width);
        headWidth = m_head->width();
        // In a row of 600 a picture 400 wide sits at x 100, and one that was narrowed to fit sits
        // at 0.
        m_head->setX(std::max(0.0, (m_width - headWidth) / 2));
        headBottom = m_head->y() + m_head->height();
    }
    if (m_text) m_text->setY(headBottom + 10);
    // The old background, and below it the old hit shape, go before getFullBounds measures, or
    // their former height would count in the new one.
    if (m_bg) removeChild(m_bg.get());
    m_bg.reset();
    if (m_hitArea) {
        if (m_hit) removeChild(m_hit.get());
        m_hit = std::make_shared<rt::Shape>();
        // Alpha 0 keeps the shape invisible while it still takes taps, including those in the gap
        // between picture and text.
        m_hit->graphics().beginFill(0, 0);
        m_hit->graphics().drawRect(0, 0, m_width, RectUtil::getFullBounds(*this).height);
        m_hit->graphics().endFill();
        addChildAt(m_hit, 0);
    }
    if (m_text && m_item->bgColor >= 10000000u) {
        // When the picture is narrower than the text, or absent, a row of 600 gets a background
        // 570 wide at x 15; otherwise it spans the full row.
        const double w = headWidth < m_text->width() ? m_width - 30 : m_width;
        m_bg = std::make_shared<rt::Shape>();
        m_bg->graphics().beginFill(m_item->bgColor, 1);
        m_bg->graphics().drawRect((m_width - w) / 2, 0, w, RectUtil::getFullBounds(*this).height);
        m_bg->graphics().endFill();
        addChildAt(m_bg, 0);
    }
}

bool PictureNewsRow::tapsPart(const rt::Event& event) const {
    const auto* me = dynamic_cast<const rt::MouseEvent*>(&event);
    const rt::Stage* on = stage();
    auto within = [&](const rt::DisplayObject* part) {
        if (!part || !me || !on) return false;
        // Bounds are taken in stage coordinates to match stageX and stageY, and the edges count as
        // inside. A missing part, another kind of event or a row off the stage gives false.
        const rt::Rect r = part->getBounds(on);
        return me->stageX() >= r.x && me->stageX() <= r.x + r.width && me->stageY() >= r.y &&
               me->stageY() <= r.y + r.height;
    };
    return within(m_head.get()) || within(m_text.get());
}

}  // namespace velmora

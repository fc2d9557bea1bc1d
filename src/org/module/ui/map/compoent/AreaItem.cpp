/*
 * Runs one reusable area marker through its life: the constructor builds the fixed children,
 * setData ties it to an area, setState picks its pictures, and destroy empties it for the next
 * use. Only the area's id is kept, so data() looks the record up afresh at each use. setState
 * writes the state into that record, and onAddedToStage reads it from there to decide on the
 * monster, so both the id and the state must be in place before the marker reaches the stage.
 */
#include "org/module/ui/map/compoent/AreaItem.hpp"

#include "game/data/PlayerData.hpp"
#include "org/manager/ObjectPools.hpp"

namespace velmora {

AreaItem::AreaItem()
    : m_picture(std::make_shared<rt::Bitmap>(nullptr, true)),
      m_name(ObjectPools::createTextField()),
      m_clear(std::make_shared<rt::Bitmap>(nullptr, true)) {
    setName("AreaItem");
    setMouseChildren(false);
    addChild(m_picture);
    rt::TextFormat format("Arial", 20, 0xFFF6DC, true);
    m_name->setDefaultTextFormat(format);
    m_name->setAutoSize(rt::TextFieldAutoSize::LEFT);
    m_outline = std::make_shared<StrokeText_CP>(m_name, false);
    m_outline->setY(NAME_Y);
    m_outline->setVisible(false);
    addChild(m_outline);
    m_clear->setVisible(false);
    addChild(m_clear);
}

AreaVO* AreaItem::data() const {
    if (m_areaID < 0) return nullptr;
    return PlayerData::instance().getAreaVOById(m_areaID);
}

void AreaItem::setData(const AreaVO& area) {
    m_areaID = area.id;
    setName("area_" + std::to_string(area.id));  // what scripts and the display tree call it
    m_outline->setText(area.name);
    setX(area.x);
    setY(area.y);
}

void AreaItem::releasePicture() {
    // The bitmap is handed back while the picture still refers to it; clearing the reference first
    // would lose it.
    if (m_picture->bitmapData()) ObjectPools::disposeBitmapData(m_picture->bitmapData());
    m_picture->setBitmapData(nullptr);
    m_pictureName.clear();
}

void AreaItem::setState(int state) {
    // The old picture goes back before a new one is fetched, so repeated state changes hold one
    // picture at a time.
    releasePicture();
    m_state = state;
    m_clear->setVisible(false);
    if (state > 0) {
        m_pictureName = "area_opened";
        m_outline->setVisible(true);
        // The centring below measures the plain name field, not the outline: a name 60 wide gives
        // (80 - 60) / 2 - 5 = 5, and one 100 wide gives -15, overhanging both sides.
        m_outline->drawStroke(false, 0x1D1B3A);
        // Centred under the picture, whatever the name's length (the outline adds 5 px each side).
        m_outline->setX((SIZE - m_name->width()) / 2 - 5);
        if (state == 2) {
            // The icon is fetched on the first cleared state and then only hidden or shown;
            // destroy gives it back.
            if (!m_clear->bitmapData()) m_clear->setBitmapData(ObjectPools::fetchBitmapData("clearIcon"));
            m_clear->setWidth(72);
            m_clear->setHeight(30);
            m_clear->setX((SIZE - 72) / 2);
            m_clear->setY(-8);
            m_clear->setVisible(true);
        }
    } else {
        m_pictureName = "area_locked";
        m_outline->setVisible(false);
    }
    rt::BitmapDataPtr pic = ObjectPools::fetchBitmapData(m_pictureName);
    m_picture->setBitmapData(pic ? pic : ObjectPools::defaultBitmapData());
    m_picture->setWidth(SIZE);
    m_picture->setHeight(SIZE);
    // Skipped when no area is set or the lookup finds none; the pictures change all the same.
    if (AreaVO* area = data()) area->displayState = state;
}

void AreaItem::onAddedToStage() {
    // A marker that returns to the stage keeps the monster it already has.
    if (m_monster) return;
    const AreaVO* area = data();
    if (!area || area->displayState < 1 || area->levelicon.empty()) return;
    rt::BitmapDataPtr pic = ObjectPools::fetchBitmapData(area->levelicon);
    if (!pic) return;  // no stand-by picture for a missing monster
    m_monster = std::make_shared<rt::Bitmap>(pic, false);
    m_monster->setWidth(MONSTER);
    m_monster->setHeight(MONSTER);
    // Centred at (80 - 64) / 2 = 8, and raised by 32 so that half of it stands above the marker's
    // top edge.
    m_monster->setX((SIZE - MONSTER) / 2);
    m_monster->setY(-MONSTER / 2);
    addChild(m_monster);
}

void AreaItem::destroy() {
    m_outline->setText("");
    m_outline->dispose();
    m_outline->setVisible(false);
    m_clear->setVisible(false);
    if (m_monster) {
        if (m_monster->parent()) removeChild(m_monster.get());
        ObjectPools::disposeBitmapData(m_monster->bitmapData());
        m_monster.reset();
    }
    releasePicture();
    if (m_clear->bitmapData()) ObjectPools::disposeBitmapData(m_clear->bitmapData());
    m_clear->setBitmapData(nullptr);
    m_areaID = -1;
    m_state = 0;
    index = 0;
    setName("AreaItem");
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace velmora

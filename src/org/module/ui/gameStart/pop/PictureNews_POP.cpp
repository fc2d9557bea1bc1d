#include "org/module/ui/gameStart/pop/PictureNews_POP.hpp"

#include <algorithm>

#include "game/controller/MapController.hpp"
#include "game/controller/PlayerController.hpp"
#include "game/controller/SummonController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/events/AbcDispatcher.hpp"
#include "org/events/ComController_org.hpp"
#include "org/events/command/notice/NoticeData_Update_VO.hpp"
#include "org/manager/FontManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/summon/pop/Summon_Daily_POP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/DisplayObjectUtil.hpp"
#include "org/utils/ImageLoader.hpp"
#include "org/utils/ListUtil.hpp"
#include "org/utils/RectUtil.hpp"
#include "rt/base/Log.hpp"
#include "rt/display/Bitmap.hpp"
#include "rt/display/Shape.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"
#include "rt/net/UrlOpener.hpp"

namespace velmora {

namespace {
constexpr double kRowWidth = 540;
constexpr double kListTop = 95;
constexpr double kViewHeight = 660;
}  // namespace

// One row: the item's picture (its own image, or the pet kind's large picture) above its outlined
// text, on a background of the item's colour when it has a text and a colour of 8 or more digits.
class PictureNews_Bg : public PopUpBase {
public:
    explicit PictureNews_Bg(std::shared_ptr<PictureNewsVO> item) : m_item(std::move(item)) {
        setMouseEnabled(true);  // the whole row is one tap target
        if (m_item->petID > 0) m_pet = SearchUtil::searchPetID(m_item->petID);
        if (m_item->imgUrl.empty()) {
            if (m_pet) {
                std::string name = m_pet->ID_prefix();
                if (name.rfind("h_", 0) == 0) name.replace(0, 2, "m_");
                if (auto picture = ObjectPools::fetchBitmapData(name)) m_head = std::make_shared<rt::Bitmap>(picture);
            }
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
            field->setWidth(kRowWidth - 80);
            field->setWordWrap(true);
            field->setMultiline(true);
            field->setSelectable(false);
            field->setDefaultTextFormat(format);
            field->setHtmlText(m_item->newsData);
            field->setHeight(field->textHeight() + 5);
            addChild(field);
            m_text = DisplayObjectUtil::getStrokeText(*field);
            if (field->parent()) removeChild(field.get());
            if (m_text && !m_text->parent()) addChild(m_text);
            if (m_text) m_text->setX((kRowWidth - m_text->width()) / 2);
        }
        initPosition();
    }
    ~PictureNews_Bg() override {
        if (m_text && m_text->bitmapData()) m_text->bitmapData()->dispose();
    }
    const std::shared_ptr<PictureNewsVO>& item() const { return m_item; }
    bool hadImageBefore = false;  // the item's image had finished when the row was last laid out
    const std::shared_ptr<rt::DisplayObject>& head() const { return m_head; }
    const std::shared_ptr<rt::Bitmap>& text() const { return m_text; }
    const std::shared_ptr<rt::Shape>& background() const { return m_bg; }

    void initPosition() {
        double headBottom = 0, headWidth = 0;
        if (m_head) {
            if (m_head->width() > kRowWidth) m_head->setWidth(kRowWidth);
            headWidth = m_head->width();
            m_head->setX(std::max(0.0, (kRowWidth - headWidth) / 2));
            headBottom = m_head->y() + m_head->height();
        }
        if (m_text) m_text->setY(headBottom + 10);
        if (m_bg) removeChild(m_bg.get());
        m_bg.reset();
        if (m_hit) removeChild(m_hit.get());
        m_hit = std::make_shared<rt::Shape>();
        m_hit->graphics().beginFill(0, 0);
        m_hit->graphics().drawRect(0, 0, kRowWidth, RectUtil::getFullBounds(*this).height);
        m_hit->graphics().endFill();
        addChildAt(m_hit, 0);
        if (m_text && m_item->bgColor >= 10000000u) {
            const double w = headWidth < m_text->width() ? 510 : 540;
            m_bg = std::make_shared<rt::Shape>();
            m_bg->graphics().beginFill(m_item->bgColor, 1);
            m_bg->graphics().drawRect((kRowWidth - w) / 2, 0, w, RectUtil::getFullBounds(*this).height);
            m_bg->graphics().endFill();
            addChildAt(m_bg, 0);
        }
    }

private:
    std::shared_ptr<PictureNewsVO> m_item;
    std::shared_ptr<PetVO> m_pet;
    std::shared_ptr<rt::DisplayObject> m_head;
    std::shared_ptr<rt::Bitmap> m_text;
    std::shared_ptr<rt::Shape> m_bg, m_hit;
};

const ViewFieldTable& PictureNews_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("close_DB", &PictureNews_POP::close_DB)
                                            .field("Txt_name_EB", &PictureNews_POP::Txt_name_EB)
                                            .field("scrollBar_DB", &PictureNews_POP::scrollBar_DB);
    return table;
}

PictureNews_POP::PictureNews_POP(Key) {
    bindView(DialogParts::layout("Summon_News_POP_view"));
    setName("PictureNews_POP");
    const rt::Stage* st = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    m_width = width();
    m_fullHeight = height();
    m_place = {((st ? st->stageWidth() : 640) - m_width) / 2, ((st ? st->stageHeight() : 960) - m_fullHeight) / 2};
    DialogParts::setCaption(close_DB.get(), LanguageManager::instance().getValueById("EVENT_1023_05"));
    if (Txt_name_EB) Txt_name_EB->setText(LanguageManager::instance().getValueById("MENU_MISC_01"));
    m_list->setName("list");
    m_list->setY(kListTop);
    addChild(m_list);
    m_items = &PictureNewsData::instance().firstNews();
    buildRows();
}

PictureNews_POP::~PictureNews_POP() { clearRows(); }

std::shared_ptr<rt::DisplayObject> PictureNews_POP::rowAt(std::size_t i) const {
    return i < m_rows.size() ? m_rows[i] : nullptr;
}
rt::DisplayObject* PictureNews_POP::rowText(std::size_t i) const {
    return i < m_rows.size() ? m_rows[i]->text().get() : nullptr;
}
std::shared_ptr<PictureNewsVO> PictureNews_POP::rowItem(std::size_t i) const {
    return i < m_rows.size() ? m_rows[i]->item() : nullptr;
}
bool PictureNews_POP::rowHasBackground(std::size_t i) const { return i < m_rows.size() && m_rows[i]->background(); }

void PictureNews_POP::clearRows() {
    ListUtil::clearListControl(m_list.get());
    for (const auto& row : m_rows) {
        row->item()->setCompleteFunc(nullptr);
        m_list->removeChild(row.get());
    }
    m_rows.clear();
    m_builtFrom.clear();
}

void PictureNews_POP::buildRows() {
    clearRows();
    double y = 0;
    for (const auto& item : *m_items) {
        if (!item) continue;
        m_builtFrom.push_back(item);
        item->setCompleteFunc([this] { reloadFunc(); });
        auto row = std::make_shared<PictureNews_Bg>(item);
        row->setName("row" + std::to_string(m_rows.size()));  // what scripts and tests tap
        row->hadImageBefore = item->isComplete();
        row->setY(y);
        y += row->height() + 10;
        // A tap anywhere on the row closes the window; one on its picture or text first follows it.
        row->addEventListener(rt::MouseEvent::CLICK, [this, item, raw = row.get()](rt::Event& e) {
            auto* me = dynamic_cast<rt::MouseEvent*>(&e);
            const rt::Stage* st = raw->stage();
            auto within = [&](const rt::DisplayObject* part) {
                if (!part || !me || !st) return false;
                const rt::Rect r = part->getBounds(st);
                return me->stageX() >= r.x && me->stageX() <= r.x + r.width && me->stageY() >= r.y &&
                       me->stageY() <= r.y + r.height;
            };
            onRowTap(item, within(raw->head().get()) || within(raw->text().get()));
        });
        m_list->addChild(row);
        m_rows.push_back(std::move(row));
    }
    measure();
}

bool PictureNews_POP::rowsStale() const { return m_builtFrom != *m_items; }

void PictureNews_POP::measure() {
    m_listHeight = m_rows.empty() ? 0 : RectUtil::getFullBounds(*m_list).height;
    m_list->setX((m_width - kRowWidth) / 2);
}

void PictureNews_POP::reloadFunc() {
    double y = 0;
    for (const auto& row : m_rows) {
        row->setY(y);
        if (!row->hadImageBefore) {
            row->initPosition();
            row->hadImageBefore = row->item()->isComplete();
        }
        y += row->height() + 20;
    }
    measure();
    draw();
}

void PictureNews_POP::draw() {
    if (m_rows.empty()) {
        if (scrollBar_DB) scrollBar_DB->setVisible(false);
        return;
    }
    if (scrollBar_DB) scrollBar_DB->setVisible(m_listHeight > kViewHeight);
    ListUtil::registeredListVerticalControl(m_list, std::make_shared<rt::Rect>(0, 0, kRowWidth, kViewHeight),
                                            m_listHeight, scrollBar_DB, false);
    m_list->setX((m_width - kRowWidth) / 2);
}

void PictureNews_POP::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    ButtonUtil::createButton(close_DB, [this] { hide(); });
}

void PictureNews_POP::show(bool goOn, bool ignored) {
    (void)ignored;
    if (PlayerData::instance().helpON) return;
    m_goOn = goOn;
    if (shown()) return;
    if (!m_items || m_items->empty()) {
        jumpPage();
        return;
    }
    // A later login refilled the list after these rows were built: show its items, not the old ones.
    if (rowsStale()) buildRows();
    rt::Sprite* layer = DialogParts::layer("popLayer3");
    if (!layer) return;
    draw();
    auto self = std::static_pointer_cast<PictureNews_POP>(shared_from_this());
    DialogParts::openMotion(self, m_place, m_fullHeight, true);
    GlobalManager::instance().addCover("popLayer3", 30, 1);
    layer->addChild(self);
    PlayerController::backFunc() = [this] { hide(); };
}

void PictureNews_POP::hide(rt::Event* event) {
    (void)event;
    PlayerController::backFunc() = nullptr;
    if (shown()) {
        parent()->removeChild(this);
        if (GlobalManager::exists()) GlobalManager::instance().removeCover("popLayer3");
    }
    jumpPage();
}

void PictureNews_POP::jumpPage() {
    if (!m_goOn) return;
    if (PlayerData::instance().canSummon && !PlayerData::instance().helpON) {
        Summon_Daily_POP::instance().show();
    } else {
        AbcDispatcher::dispatchEvent(ComController_org::instance().NoticeData_Update_COM,
                                     std::make_shared<NoticeData_Update_VO>(NoticeData_Update_VO::CALENDAR_TYPE, true));
    }
}

void PictureNews_POP::followItem(const PictureNewsVO& item) {
    if (!item.url.empty()) {
        if (!rt::UrlOpener::open(item.url)) rt::logWarn("news", "news address refused: " + item.url);
        return;
    }
    switch (item.type) {
        case PictureNewsVO::DUNGEON:
            MapController::instance().isDungon = true;
            PopUpManager::goToMap();
            break;
        case PictureNewsVO::SUMMON:
            SummonController::instance().isShowNews = false;
            PopUpManager::mapToSummon();
            break;
        case PictureNewsVO::PVP:
            PopUpManager::pvpMain();
            break;
        case PictureNewsVO::SHOP:
            PopUpManager::goToShop();
            break;
        default:
            break;
    }
}

void PictureNews_POP::onRowTap(const std::shared_ptr<PictureNewsVO>& item, bool follow) {
    if (!shown()) return;  // one follow-up per tap: the window is closed after the first
    if (follow && item) followItem(*item);
    hide();
}

}  // namespace velmora

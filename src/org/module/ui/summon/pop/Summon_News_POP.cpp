#include "org/module/ui/summon/pop/Summon_News_POP.hpp"

#include <algorithm>

#include "game/controller/PlayerController.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/manager/FontManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/ObjectPools.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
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
constexpr double kRowWidth = 520;
constexpr double kListTop = 95;
constexpr double kViewWidth = 540, kViewHeight = 660;
constexpr double kGap = 10;
}  // namespace

// One row of the summon news: the item's picture (its own image, else its pet's large picture)
// centred above its outlined text; behind both a background of the item's colour when it has a
// text and a colour of eight or more decimal digits.
class Summon_News_Bg : public PopUpBase {
public:
    explicit Summon_News_Bg(std::shared_ptr<PictureNewsVO> item) : m_item(std::move(item)) {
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
    ~Summon_News_Bg() override {
        if (m_text && m_text->bitmapData()) m_text->bitmapData()->dispose();
    }

    const std::shared_ptr<PictureNewsVO>& item() const { return m_item; }
    const std::shared_ptr<PetVO>& pet() const { return m_pet; }
    const std::shared_ptr<rt::DisplayObject>& head() const { return m_head; }
    const std::shared_ptr<rt::Bitmap>& text() const { return m_text; }
    bool hasBackground() const { return m_bg != nullptr; }
    bool hadImageBefore = false;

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
        if (m_text && m_item->bgColor >= 10000000u) {
            const double w = headWidth < m_text->width() ? 490 : 520;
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
    std::shared_ptr<rt::Shape> m_bg;
};

const ViewFieldTable& Summon_News_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("close_DB", &Summon_News_POP::close_DB)
                                            .field("Txt_name_EB", &Summon_News_POP::Txt_name_EB)
                                            .field("scrollBar_DB", &Summon_News_POP::scrollBar_DB);
    return table;
}

Summon_News_POP::Summon_News_POP(Key) {
    bindView(DialogParts::layout("Summon_News_POP_view"));
    setName("Summon_News_POP");
    const rt::Stage* st = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    m_width = width();
    m_fullHeight = height();
    m_place = {((st ? st->stageWidth() : 640) - m_width) / 2, ((st ? st->stageHeight() : 960) - m_fullHeight) / 2};
    DialogParts::setCaption(close_DB.get(), LanguageManager::instance().getValueById("EVENT_1023_05"));
    if (Txt_name_EB) Txt_name_EB->setText(LanguageManager::instance().getValueById("UI_DATA_23"));
    m_list->setName("list");
    m_list->setY(kListTop);
    addChild(m_list);
    m_items = PictureNewsData::instance().news();
    double y = 0;
    for (const auto& item : m_items) {
        if (!item) continue;
        item->setCompleteFunc([this] { reloadFunc(); });
        auto row = std::make_shared<Summon_News_Bg>(item);
        row->setName("row" + std::to_string(m_rows.size()));
        row->hadImageBefore = item->isComplete();
        row->setY(y);
        y += row->height() + kGap;
        // The row is the tap target; only a tap on its picture or its text follows the item.
        row->setMouseEnabled(true);
        row->addEventListener(rt::MouseEvent::CLICK, [this, raw = row.get()](rt::Event& e) {
            auto* me = dynamic_cast<rt::MouseEvent*>(&e);
            const rt::Stage* on = raw->stage();
            auto within = [&](const rt::DisplayObject* part) {
                if (!part || !me || !on) return false;
                const rt::Rect r = part->getBounds(on);
                return me->stageX() >= r.x && me->stageX() <= r.x + r.width && me->stageY() >= r.y &&
                       me->stageY() <= r.y + r.height;
            };
            if (within(raw->head().get()) || within(raw->text().get())) onRowTap(*raw);
        });
        m_list->addChild(row);
        m_rows.push_back(std::move(row));
    }
    measure();
}

Summon_News_POP::~Summon_News_POP() {
    ListUtil::clearListControl(m_list.get());
    for (const auto& item : m_items)
        if (item) item->setCompleteFunc(nullptr);
}

std::shared_ptr<rt::DisplayObject> Summon_News_POP::rowAt(std::size_t i) const {
    return i < m_rows.size() ? m_rows[i] : nullptr;
}
bool Summon_News_POP::rowHasBackground(std::size_t i) const { return i < m_rows.size() && m_rows[i]->hasBackground(); }

void Summon_News_POP::measure() {
    m_listHeight = m_rows.empty() ? 0 : RectUtil::getFullBounds(*m_list).height;
    m_widest = 0;
    for (const auto& row : m_rows) m_widest = std::max(m_widest, row->width());
}

void Summon_News_POP::reloadFunc() {
    double y = 0;
    for (const auto& row : m_rows) {
        row->setY(y);
        if (!row->hadImageBefore) {
            row->initPosition();
            row->hadImageBefore = row->item()->isComplete();
        }
        y += row->height() + kGap;
    }
    measure();
    draw();
}

void Summon_News_POP::draw() {
    const bool scrolls = m_listHeight > kViewHeight;
    if (scrollBar_DB) scrollBar_DB->setVisible(scrolls);
    const double room = scrolls && scrollBar_DB ? scrollBar_DB->x() : m_width;
    m_list->setX((room - kRowWidth) / 2);
    if (m_rows.empty()) return;
    ListUtil::registeredListVerticalControl(m_list, std::make_shared<rt::Rect>(0, 0, kViewWidth, kViewHeight),
                                            m_listHeight, scrollBar_DB, false);
}

void Summon_News_POP::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    ButtonUtil::createButton(close_DB, [this] { hide(); });
}

void Summon_News_POP::show(bool autoOpen) {
    if (shown()) return;
    if (m_items.empty()) {
        if (!autoOpen) MessageBox_CP::instance().show(LanguageManager::instance().getValueById("EVENT_1023_22"));
        return;
    }
    rt::Sprite* layer = DialogParts::layer("popLayer3");
    if (!layer) return;
    draw();
    auto self = std::static_pointer_cast<Summon_News_POP>(shared_from_this());
    DialogParts::openMotion(self, m_place, m_fullHeight, true);
    GlobalManager::instance().addCover("popLayer3", 30, 1);
    layer->addChild(self);
    PlayerController::backFunc() = [this] { hide(); };
}

void Summon_News_POP::hide(rt::Event* event) {
    (void)event;
    PlayerController::backFunc() = nullptr;
    auto keep = shared_from_this();  // the window outlives its own drop until this call returns
    if (shown()) {
        parent()->removeChild(this);
        if (GlobalManager::exists()) GlobalManager::instance().removeCover("popLayer3");
    }
    if (exists() && &instance() == this) DialogSlot<Summon_News_POP>::destroy();
}

void Summon_News_POP::onRowTap(const Summon_News_Bg& row) {
    if (!shown()) return;
    const auto& item = *row.item();
    if (!item.url.empty()) {
        if (!rt::UrlOpener::open(item.url)) rt::logWarn("news", "news address refused: " + item.url);
        return;
    }
    if (!row.pet()) return;
    PopUpManager::goToPetDetail(row.pet(), "PetCollection", 4, GlobalManager::instance().popLayer3);
}

}  // namespace velmora

/*
 * Loads the guide once per window, stacks its items as rows in a scrolling list and opens the
 * window over the current screen. The constructor starts the load; initGuide() builds the rows
 * from the answer and calls show() if that was asked for earlier. Each picture that arrives later
 * leads to reloadFunc(), which stacks, measures and draws again. Callbacks test exists() first, so
 * a late one does not create a new window.
 */
#include "org/module/ui/petDetail/pop/PetGuide_POP.hpp"

#include "game/controller/PlayerController.hpp"
#include "game/data/PlayerData.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/common/component/Connecting_CP.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/petDetail/component/PetGuide_News_Bg.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/ListUtil.hpp"
#include "org/utils/RectUtil.hpp"
#include "rt/display/Stage.hpp"

namespace velmora {

namespace {
constexpr double kListX = 25;
constexpr double kListY = 95;
constexpr double kRowGap = 20;
}  // namespace

const ViewFieldTable& PetGuide_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("close_DB", &PetGuide_POP::close_DB)
                                            .field("scrollBar_DB", &PetGuide_POP::scrollBar_DB)
                                            .field("Txt_name_EB", &PetGuide_POP::Txt_name_EB);
    return table;
}

PetGuide_POP::PetGuide_POP(Key) {
    Connecting_CP::showConnecting();
    bindView(DialogParts::layout("Summon_News_POP_view"));
    setName("PetGuide_POP");
    const rt::Stage* st = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    m_width = width();
    m_fullHeight = height();
    // Centres the window, taking 640 by 960 when there is no stage: a 500 wide window then stands
    // at x 70. The size was read before the list is added, so the rows do not count in it.
    m_place = {((st ? st->stageWidth() : 640) - m_width) / 2, ((st ? st->stageHeight() : 960) - m_fullHeight) / 2};
    auto& lang = LanguageManager::instance();
    DialogParts::setCaption(close_DB.get(), lang.getValueById("EVENT_1023_05"));
    if (Txt_name_EB) Txt_name_EB->setText(lang.getValueById("UI_DATA_25"));
    m_list->setName("list");
    m_list->setX(kListX);
    m_list->setY(kListY);
    addChild(m_list);
    PictureNewsData::instance().loadPetGuideByServer([] {
        if (exists()) instance().initGuide();
    });
}

PetGuide_POP::~PetGuide_POP() { clearRows(); }

void PetGuide_POP::destory() {
    if (exists()) instance().clearRows();
    DialogSlot<PetGuide_POP>::destroy();
}

// The items belong to PictureNewsData and can outlive the rows, so their callbacks are taken off
// before the rows are disposed of.
void PetGuide_POP::clearRows() {
    ListUtil::clearListControl(m_list.get());
    for (const auto& row : m_rows) {
        if (row->item()) row->item()->setCompleteFunc(nullptr);
        row->dispose();
    }
    m_rows.clear();
}

void PetGuide_POP::initGuide() {
    clearRows();
    double y = 0;
    for (const auto& item : PictureNewsData::instance().petGuide()) {
        if (!item) continue;
        item->setCompleteFunc([] {
            if (exists()) instance().reloadFunc();
        });
        auto row = std::make_shared<PetGuide_News_Bg>(item);
        row->setName("row" + std::to_string(m_rows.size()));
        row->setY(y);
        // Rows of 200 and 150 start at 0 and 220, and a third would start at 390. A null item is
        // skipped above and leaves no gap.
        y += row->height() + kRowGap;
        m_list->addChild(row);
        m_rows.push_back(std::move(row));
    }
    measure();
    Connecting_CP::hideConnecting();
    if (m_showAsked) show();
}

// Centres the list by its real width, replacing the starting kListX: in a 530 wide window, rows
// 480 wide give x 25. Without rows both measures count as 0.
void PetGuide_POP::measure() {
    const rt::Rect bounds = RectUtil::getFullBounds(*m_list);
    m_listHeight = m_rows.empty() ? 0 : bounds.height;
    m_list->setX((m_width - (m_rows.empty() ? 0 : bounds.width)) / 2);
}

void PetGuide_POP::reloadFunc() {
    double y = 0;
    for (const auto& row : m_rows) {
        // resetPosition() comes before height() is read, so the next row starts below the newly
        // placed picture.
        row->setY(y);
        row->resetPosition();
        y += row->height() + kRowGap;
    }
    measure();
    draw();
}

void PetGuide_POP::draw() {
    if (m_rows.empty()) {
        if (scrollBar_DB) scrollBar_DB->setVisible(false);
        return;
    }
    // The bar shows only when the rows are taller than the 660 window.
    if (scrollBar_DB) scrollBar_DB->setVisible(m_listHeight > RECT_HEIGHT);
    ListUtil::registeredListVerticalControl(m_list, std::make_shared<rt::Rect>(0, 0, RECT_WIDTH, RECT_HEIGHT),
                                            m_listHeight, scrollBar_DB, false);
}

void PetGuide_POP::init() {
    PopUpBase::init();
    ButtonUtil::createButton(close_DB, [] {
        if (exists()) instance().hide();
    });
}

// While helpON is set the request is dropped and not remembered. Otherwise m_showAsked is set
// before the row check, so that a request made too early is met by initGuide().
void PetGuide_POP::show(bool ignored) {
    (void)ignored;
    if (PlayerData::instance().helpON) return;
    if (shown()) return;
    m_showAsked = true;
    if (m_rows.empty()) return;
    rt::Sprite* layer = DialogParts::layer("popLayer3");
    if (!layer) return;
    draw();
    auto self = std::static_pointer_cast<PetGuide_POP>(shared_from_this());
    DialogParts::openMotion(self, m_place, m_fullHeight, true);
    GlobalManager::instance().addCover("popLayer3", 30, 1);
    layer->addChild(self);
    PlayerController::backFunc() = [] {
        if (exists()) instance().hide();
    };
}

void PetGuide_POP::hide() {
    // Cleared even when the window is not up; the rest of the closing needs a parent.
    PlayerController::backFunc() = nullptr;
    if (!shown()) return;
    parent()->removeChild(this);
    if (GlobalManager::exists()) GlobalManager::instance().removeCover("popLayer3");
}

}  // namespace velmora

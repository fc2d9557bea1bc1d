/*
 * Builds the prize window's content in its constructor: one reward band per ranking row, stacked
 * into a list that scrolls inside a fixed view. The bands are made in order because an open-ended
 * label needs the rank of the band before it. Showing adds a cover and the window and takes over
 * the back action; hiding undoes this but keeps the bands for the next opening. Arrival on the
 * stage wires the close button and registers scrolling again. Destroying releases the bands first,
 * then hides the window and gives up the slot.
 */
#include "org/module/ui/pvp/pop/PVPPrizeNews_POP.hpp"

#include "game/controller/PlayerController.hpp"
#include "game/data/PVPData.hpp"
#include "game/data/PlayerData.hpp"
#include "org/core/BitmapReuse.hpp"
#include "org/manager/FontManager.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/manager/PopUpManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "org/utils/ListUtil.hpp"
#include "org/utils/RectUtil.hpp"
#include "rt/display/Stage.hpp"
#include "rt/events/MouseEvent.hpp"

namespace velmora {

namespace {
constexpr std::uint32_t kBandOutline = 0x330000;
constexpr double kCountWidth = 60;
}  // namespace

// ---- one band ----

const ViewFieldTable& PVPPrizeNews_POP::PVPReward_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("Txt_Coin_EB", &PVPReward_POP::Txt_Coin_EB)
                                            .field("Txt_Gem_EB", &PVPReward_POP::Txt_Gem_EB)
                                            .field("Txt_ranking_EB", &PVPReward_POP::Txt_ranking_EB);
    return table;
}

// Fills the coin, gem and rank texts, then lays four cells side by side from CELLS_X, one WIDTH
// apart. The vectors are sized to four up front, so a blank cell simply leaves its count null and
// its tap id 0.
PVPPrizeNews_POP::PVPReward_POP::PVPReward_POP(const PVPRankingRewardVO& row, int previousLast,
                                               const rt::TextFormat& countFormat)
    : m_row(row), m_lastRanking(previousLast), m_cells(4), m_counts(4), m_tapIds(4, 0) {
    setName("PVPReward_POP");
    bindView(DialogParts::layout("PVP_Reward_POP_view"));
    auto& lang = LanguageManager::instance();
    if (Txt_Coin_EB) Txt_Coin_EB->setText(std::to_string(row.gold));
    if (Txt_Gem_EB) Txt_Gem_EB->setText(std::to_string(row.diamond));
    outline(Txt_Coin_EB, m_coinStroke);
    outline(Txt_Gem_EB, m_gemStroke);
    std::string label = lang.getValueById("PVP_18") + " ";
    // A rank of -1 marks the open band, labelled from the previous limit: after a band ending at
    // 100 it reads "100+", and m_lastRanking stays 100. Otherwise the row's own rank becomes the
    // limit handed to the next band.
    if (row.ranking == -1) {
        label += std::to_string(m_lastRanking) + "+";  // the open last band
    } else {
        label += std::to_string(row.ranking);
        m_lastRanking = row.ranking;
    }
    if (Txt_ranking_EB) Txt_ranking_EB->setText(label);
    outline(Txt_ranking_EB, m_rankingStroke);

    for (int n = 1; n <= 4; ++n) {
        const std::size_t i = static_cast<std::size_t>(n - 1);
        auto cell = std::make_shared<rt::Sprite>();
        cell->setName("cell" + std::to_string(n));
        cell->setX(CELLS_X + (n - 1) * WIDTH);
        cell->setY(CELLS_Y);
        const int kind = row.petID(n);
        std::shared_ptr<PetVO> pet = kind > 0 ? PlayerData::instance().getPetVOById(kind) : nullptr;
        // Both an empty slot and an id with no known pet end in the blank cell.
        if (pet) {
            // The size is set again on arrival, since a new picture can bring its own dimensions;
            // the callback captures nothing and works on the bitmap passed to it.
            auto picture = std::make_shared<BitmapReuse>(pet->ID_prefix(), true, true,
                                                         [](BitmapReuse& arrived) {  // from the image server
                                                             arrived.setWidth(WIDTH);
                                                             arrived.setHeight(HEIGHT);
                                                         });
            picture->setName(std::to_string(kind));
            picture->setWidth(WIDTH);
            picture->setHeight(HEIGHT);
            cell->addChild(picture);
            auto count = std::make_shared<rt::TextField>();
            rt::TextFormat format = countFormat;
            format.align = rt::TextFormatAlign::RIGHT;
            count->setDefaultTextFormat(format);
            count->setSelectable(false);
            count->setWidth(kCountWidth);
            count->setHeight(34);
            // The field ends 10 short of the picture's right edge, and its text is right-aligned,
            // so longer counts grow to the left.
            count->setX(WIDTH - 10 - kCountWidth);
            count->setY(HEIGHT - 34);
            // A prize pet counts as at least one: a stored 0 shows "1", a stored 3 shows "3".
            count->setText(std::to_string(row.petNum(n) > 0 ? row.petNum(n) : 1));
            cell->addChild(count);
            m_counts[i] = count;
            auto stroke = StrokeText_CP::create(count, false);
            stroke->drawStroke(false, 0x000000);
            m_countStrokes.push_back(stroke);
            cell->setMouseChildren(false);
            m_tapIds[i] = cell->addEventListener(rt::MouseEvent::CLICK, [pet](rt::Event& e) {
                e.stopPropagation();
                if (PlayerData::instance().PVPhelpON) return;
                std::shared_ptr<rt::DisplayObjectContainer> layer;
                if (GlobalManager::exists()) layer = GlobalManager::instance().popLayer3;
                PopUpManager::goToPetDetail(pet, "PetCollection", 4, layer);
            });
        } else {
            auto blank = std::make_shared<BitmapReuse>("del_bg", true);
            blank->setName("del_bg");
            blank->setWidth(WIDTH);
            blank->setHeight(HEIGHT);
            cell->addChild(blank);
            cell->setMouseEnabled(false);
            cell->setMouseChildren(false);
        }
        addChild(cell);
        m_cells[i] = cell;
    }
}

void PVPPrizeNews_POP::PVPReward_POP::outline(std::shared_ptr<rt::TextField>& field,
                                              std::shared_ptr<StrokeText_CP>& stroke) {
    if (!field) return;
    stroke = StrokeText_CP::create(field);
    stroke->drawStroke(false, kBandOutline);
}

std::string PVPPrizeNews_POP::PVPReward_POP::rankingText() const {
    return Txt_ranking_EB ? Txt_ranking_EB->text() : "";
}
std::string PVPPrizeNews_POP::PVPReward_POP::coinText() const { return Txt_Coin_EB ? Txt_Coin_EB->text() : ""; }
std::string PVPPrizeNews_POP::PVPReward_POP::gemText() const { return Txt_Gem_EB ? Txt_Gem_EB->text() : ""; }

// Here n runs from 0 to 3, while the row's petID and petNum count from 1. The first child is the
// picture, named after the pet's id, or "del_bg" for a blank.
std::string PVPPrizeNews_POP::PVPReward_POP::cellPicture(int n) const {
    const auto& c = m_cells[static_cast<std::size_t>(n)];
    return c && c->numChildren() > 0 ? c->getChildAt(0)->name() : "";
}

std::string PVPPrizeNews_POP::PVPReward_POP::cellCount(int n) const {
    const auto& t = m_counts[static_cast<std::size_t>(n)];
    return t ? t->text() : "";
}

// Removes the taps, releases the pictures and disposes of the outlines. A zeroed id keeps a
// listener from being removed twice.
void PVPPrizeNews_POP::PVPReward_POP::destroy() {
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i] && m_tapIds[i]) m_cells[i]->removeEventListener(m_tapIds[i]);
        m_tapIds[i] = 0;
        if (m_cells[i])
            if (auto picture = std::dynamic_pointer_cast<BitmapReuse>(
                    m_cells[i]->numChildren() ? m_cells[i]->getChildAt(0) : nullptr))
                picture->destroy();
    }
    for (auto* s : {&m_coinStroke, &m_gemStroke, &m_rankingStroke})
        if (*s) (*s)->dispose();
    for (const auto& s : m_countStrokes) s->dispose();
}

// ---- the window ----

const ViewFieldTable& PVPPrizeNews_POP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("close_DB", &PVPPrizeNews_POP::close_DB)
                                            .field("scrollBar_DB", &PVPPrizeNews_POP::scrollBar_DB)
                                            .field("Txt_name_EB", &PVPPrizeNews_POP::Txt_name_EB);
    return table;
}

PVPPrizeNews_POP::PVPPrizeNews_POP(Key) {
    bindView(DialogParts::layout("Summon_News_POP_view"));
    setName("PVPPrizeNews_POP");
    const rt::Stage* st = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    // Taken before the list is added, so that its full length cannot enter the centring or the
    // opening motion.
    m_fullHeight = height();
    // Centres on the stage, or on 640 x 960 without one: a window 500 wide would then get x = 70.
    m_place = {((st ? st->stageWidth() : 640) - width()) / 2, ((st ? st->stageHeight() : 960) - m_fullHeight) / 2};
    auto& lang = LanguageManager::instance();
    DialogParts::setCaption(close_DB.get(), lang.getValueById("EVENT_1023_05"));
    if (Txt_name_EB) Txt_name_EB->setText(lang.getValueById("PVP_22"));
    // The counts are white; the shared default format itself is left as it is.
    rt::TextFormat countFormat = FontManager::defaultFormat();
    countFormat.color = 0xFFFFFF;

    m_list->setName("list");
    m_list->setX((width() - LIST_WIDTH) / 2);
    m_list->setY(LIST_TOP);
    addChild(m_list);
    m_rows = PVPData::instance().rankingRewards();
    int last = 0;
    double y = 0;
    // last carries the rank limit from band to band, and y adds up their actual heights, so bands
    // of different heights still stack one below the other.
    for (const auto& row : m_rows) {
        auto band = std::make_shared<PVPReward_POP>(row, last, countFormat);
        last = band->lastRanking();
        band->setY(y);
        y += band->height();
        m_list->addChild(band);
        m_bands.push_back(std::move(band));
    }
    // Must be known before setScroll, which compares it with the visible height.
    m_listHeight = RectUtil::getFullBounds(*m_list).height;
    setScroll();
}

// Ends the control that setScroll registered for the list, while the list still exists.
PVPPrizeNews_POP::~PVPPrizeNews_POP() { ListUtil::clearListControl(m_list.get()); }

// The exists check keeps this from asking for an instance when there is none. Bands are destroyed
// while the window still owns them.
void PVPPrizeNews_POP::destroy() {
    if (!exists()) return;
    for (const auto& band : instance().m_bands) band->destroy();
    if (instance().shown()) instance().hide();
    DialogSlot<PVPPrizeNews_POP>::destroy();
}

// Registers the list for vertical scrolling in a LIST_WIDTH x LIST_HEIGHT view. With no rows
// nothing is registered; a list that fits is registered but shows no bar.
void PVPPrizeNews_POP::setScroll() {
    if (m_rows.empty()) {
        if (scrollBar_DB) scrollBar_DB->setVisible(false);
        return;
    }
    if (scrollBar_DB) scrollBar_DB->setVisible(m_listHeight > LIST_HEIGHT);
    ListUtil::registeredListVerticalControl(m_list, std::make_shared<rt::Rect>(0, 0, LIST_WIDTH, LIST_HEIGHT),
                                            m_listHeight, scrollBar_DB, false, ListUtil::HIGH_SPEED);
}

void PVPPrizeNews_POP::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    ButtonUtil::createButton(close_DB, [this] { hide(); });
    // The list's scrolling ends whenever the window leaves the stage: it starts again at its top.
    setScroll();
}

// Does nothing when the window is already open or its layer is missing, so no cover is added
// without a window.
void PVPPrizeNews_POP::show() {
    if (shown()) return;
    rt::Sprite* layer = DialogParts::layer("popLayer3");
    if (!layer) return;
    auto self = std::static_pointer_cast<PVPPrizeNews_POP>(shared_from_this());
    DialogParts::openMotion(self, m_place, m_fullHeight, true);
    GlobalManager::instance().addCover("popLayer3", 30, 1);
    layer->addChild(self);
    // Lets the back action close the window until hide clears it. The handler holds a raw pointer,
    // which is why destroy hides an open window before giving up the slot.
    PlayerController::backFunc() = [this] { hide(); };
}

void PVPPrizeNews_POP::hide() {
    PlayerController::backFunc() = nullptr;
    // Past this check the window was really open, which keeps the cover's removal paired with the
    // one that show added.
    if (!shown()) return;
    parent()->removeChild(this);
    if (GlobalManager::exists()) GlobalManager::instance().removeCover("popLayer3");
}

}  // namespace velmora

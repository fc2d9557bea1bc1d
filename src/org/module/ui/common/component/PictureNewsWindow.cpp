/*
 * Sets up, opens and takes down a news pop-up whose list content comes from subclasses through
 * draw and m_rows. The constructor binds the layout and works out the centred resting place. open
 * then lets draw lay out the list before the motion starts, and takeOff undoes what open did.
 * restackRows can run again whenever pictures arrive, since each row remembers whether its image
 * was complete at its last layout.
 */
#include "org/module/ui/common/component/PictureNewsWindow.hpp"

#include "game/controller/PlayerController.hpp"
#include "org/manager/GlobalManager.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/common/component/DialogParts.hpp"
#include "org/module/ui/common/component/PictureNewsRow.hpp"
#include "org/utils/ButtonUtil.hpp"
#include "rt/display/Stage.hpp"

namespace velmora {

namespace {
constexpr double kListTop = 95;
}  // namespace

const ViewFieldTable& PictureNewsWindow::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("close_DB", &PictureNewsWindow::close_DB)
                                            .field("Txt_name_EB", &PictureNewsWindow::Txt_name_EB)
                                            .field("scrollBar_DB", &PictureNewsWindow::scrollBar_DB);
    return table;
}

PictureNewsWindow::PictureNewsWindow(const std::string& name, const std::string& titleKey) {
    bindView(DialogParts::layout("Summon_News_POP_view"));
    setName(name);
    const rt::Stage* st = GlobalManager::exists() ? GlobalManager::instance().stage : nullptr;
    // The size is taken while the list is still empty, so rows added later do not shift the
    // centring.
    m_width = width();
    m_fullHeight = height();
    // Half of the space left on each axis, with 640 x 960 assumed when there is no stage. A window
    // 500 wide on a stage 640 wide gets x = (640 - 500) / 2 = 70.
    m_place = {((st ? st->stageWidth() : 640) - m_width) / 2, ((st ? st->stageHeight() : 960) - m_fullHeight) / 2};
    DialogParts::setCaption(close_DB.get(), LanguageManager::instance().getValueById("EVENT_1023_05"));
    if (Txt_name_EB) Txt_name_EB->setText(LanguageManager::instance().getValueById(titleKey));
    m_list->setName("list");
    m_list->setY(kListTop);
    addChild(m_list);
}

PictureNewsWindow::~PictureNewsWindow() = default;

std::shared_ptr<rt::DisplayObject> PictureNewsWindow::rowAt(std::size_t i) const {
    return i < m_rows.size() ? m_rows[i] : nullptr;
}

bool PictureNewsWindow::rowHasBackground(std::size_t i) const {
    return i < m_rows.size() && m_rows[i]->background() != nullptr;
}

void PictureNewsWindow::addStageEvent(rt::Event* event) {
    PopUpBase::addStageEvent(event);
    ButtonUtil::createButton(close_DB, [this] { hide(); });
}

void PictureNewsWindow::open() {
    rt::Sprite* layer = DialogParts::layer("popLayer3");
    if (!layer) return;
    draw();
    auto self = std::static_pointer_cast<PictureNewsWindow>(shared_from_this());
    DialogParts::openMotion(self, m_place, m_fullHeight, true);
    GlobalManager::instance().addCover("popLayer3", 30, 1);
    layer->addChild(self);
    PlayerController::backFunc() = [this] { hide(); };
}

// The back handler holds a bare pointer to this window, so it is cleared even when the window is
// not on the stage. The cover is removed only if the window was shown.
void PictureNewsWindow::takeOff() {
    PlayerController::backFunc() = nullptr;
    if (shown()) {
        parent()->removeChild(this);
        if (GlobalManager::exists()) GlobalManager::instance().removeCover("popLayer3");
    }
}

void PictureNewsWindow::restackRows(double gap) {
    double y = 0;
    for (const auto& row : m_rows) {
        row->setY(y);
        // A row whose image is still loading keeps the flag false and is laid out again at the
        // next call; a finished one is only moved.
        if (!row->hadImageBefore) {
            row->initPosition();
            row->hadImageBefore = row->item()->isComplete();
        }
        // The height is read after the layout, which may have changed it. With gap 10, rows 100
        // and 60 high stand at 0 and 110.
        y += row->height() + gap;
    }
}

}  // namespace velmora

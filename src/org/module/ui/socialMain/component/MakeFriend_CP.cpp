/*
 * Runs the reward panel from player record to claim and back. show copies the milestones on first
 * use and draw turns them into tiles, whose buttons call claim; claim either sends the request,
 * asks first, or replaces the tiles with one per pet. The server's reply reaches onGift, which
 * records the claim and then closes the panel or rebuilds the milestone tiles. An empty m_rewards
 * is the sign that the panel must be set up again, and close restores that state. Callbacks check
 * exists() before using the panel, because they can run after it is gone.
 */
#include "org/module/ui/socialMain/component/MakeFriend_CP.hpp"

#include <algorithm>

#include "game/controller/PlayerController.hpp"
#include "game/data/PlayerData.hpp"
#include "game/util/SearchUtil.hpp"
#include "org/events/ComController_org.hpp"
#include "org/manager/LanguageManager.hpp"
#include "org/module/ui/common/component/Confirm_CP.hpp"
#include "org/module/ui/common/component/MessageBox_CP.hpp"
#include "org/module/ui/common/component/StrokeText_CP.hpp"
#include "org/module/ui/socialMain/component/RewardRender.hpp"
#include "org/net/ServerInterfaceManager.hpp"
#include "rt/library/Library.hpp"

namespace velmora {

namespace {
constexpr std::uint32_t kGreen = 0x00FF00;

std::string kindName(int id) {
    auto kind = SearchUtil::searchPetID(id);
    return kind ? kind->name : std::string();
}
}  // namespace

MakeFriend_CP::MakeFriend_CP(Key) {
    setName("MakeFriend_CP");
    if (rt::Library* lib = rt::Library::current())
        if (auto clip = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(lib->createSymbol("MakeFriend_CP_view")))
            bindView(clip, true);  // its children have names of no binding suffix
    // Created once here and registered in setUp, so that close and the destructor can remove the
    // very same listener.
    m_relogin = AbcDispatcher::listener([](const IVOPtr&) {
        if (MakeFriend_CP::exists()) MakeFriend_CP::instance().close();
    });
}

// Tiles are destroyed explicitly because each hands its number display back to a shared pool.
MakeFriend_CP::~MakeFriend_CP() {
    AbcDispatcher::removeEventListener(ComController_org::instance().Repeat_Login_COM, m_relogin);
    for (const auto& tile : m_tiles) tile->destroy();
}

const ViewFieldTable& MakeFriend_CP::fieldTable() const {
    static const ViewFieldTable table = ViewFieldTable::extend(PopUpBase::fieldTable())
                                            .field("arrow_DB", &MakeFriend_CP::arrow_DB)
                                            .field("msg_Txt", &MakeFriend_CP::msg_Txt)
                                            .field("id_Txt", &MakeFriend_CP::id_Txt)
                                            .field("title_Txt", &MakeFriend_CP::title_Txt);
    return table;
}

void MakeFriend_CP::show(const std::shared_ptr<rt::DisplayObjectContainer>& screen) {
    if (!screen) return;
    m_screen = screen;
    // When nothing was unclaimed at set-up, draw does not run; as draw is what adds the panel to
    // the screen, the panel then stays hidden.
    if (m_rewards.empty())
        setUp();
    else if (m_unclaimed)
        draw();
    if (arrow_DB) arrow_DB->play();
}

void MakeFriend_CP::setUp() {
    AbcDispatcher::addEventListener(ComController_org::instance().Repeat_Login_COM, m_relogin);
    const auto& pd = PlayerData::instance();
    m_rewards = pd.makeFriendsReward;
    const auto& claimed = pd.hasMakeFriendsReward;
    // A milestone is identified by its friend count: with milestones 5 and 10 and a claimed list
    // of 5, the 10 is still open and the result is true.
    m_unclaimed = std::any_of(m_rewards.begin(), m_rewards.end(), [&](const MakeFriendRewardVO& r) {
        return std::find(claimed.begin(), claimed.end(), r.friendNum) == claimed.end();
    });
    if (msg_Txt) msg_Txt->setText(LanguageManager::instance().getTextByID("EVENT_1023_09"));
    if (m_unclaimed) draw();
}

// Makes a tile for one milestone or one pet of a choice and sets its button from the player
// record. The claim action goes through the panel's slot instead of capturing this.
std::shared_ptr<RewardRender> MakeFriend_CP::makeTile(const nlohmann::json& petId, int friendNum) {
    auto tile = std::make_shared<RewardRender>(petId, friendNum, [](const nlohmann::json& id, int num, bool choose) {
        if (MakeFriend_CP::exists()) MakeFriend_CP::instance().claim(id, num, choose);
    });
    tile->checkBtn();
    return tile;
}

void MakeFriend_CP::layTiles() {
    // The remainder gives the column and the integer quotient the row. Tile 4 has column 1 and row
    // 1, so it stands at x = 284 + 108 = 392 and y = 590 + 106 = 696.
    for (std::size_t i = 0; i < m_tiles.size(); ++i) {
        const auto& tile = m_tiles[i];
        tile->setName("tile" + std::to_string(i));
        tile->setX(TILES_X + static_cast<double>(i % TILES_PER_ROW) * TILE_STEP_X);
        tile->setY(TILES_Y + static_cast<double>(i / TILES_PER_ROW) * TILE_STEP_Y);
        addChild(tile);
    }
}

void MakeFriend_CP::draw() {
    auto& lang = LanguageManager::instance();
    const auto& pd = PlayerData::instance();
    // Tiles are built only when there are none, so a caller that wants fresh ones runs clearTiles
    // first, as onGift does. Existing tiles just have their buttons checked against the current
    // record.
    if (m_tiles.empty()) {
        for (const auto& r : m_rewards) m_tiles.push_back(makeTile(r.petId, r.friendNum));
        layTiles();
        if (id_Txt) id_Txt->setHtmlText(lang.getTextByID("UI_SOCIAL_SEARCH_02"));
    } else {
        for (const auto& tile : m_tiles) tile->checkBtn();
    }
    if (!m_idText) {
        m_idText = greenText();
        m_idText->setName("uidText");
        addChild(m_idText);
    }
    // The text is set before the placing below, because the arrow's position depends on its width.
    // If the label starts at x = 100 and its text is 80 wide, the id starts at 190.
    m_idText->setText(PlayerData::UID);
    m_idText->drawStroke();
    if (id_Txt) {
        m_idText->setX(id_Txt->x() + id_Txt->textWidth() + 10);
        m_idText->setY(id_Txt->y() + (id_Txt->height() - m_idText->tfheigth()) / 2);
        // The arrow points at the id from just right of it.
        if (arrow_DB) arrow_DB->setX(m_idText->x() + m_idText->tfwidth() + 2);
    }
    if (title_Txt) title_Txt->setHtmlText(lang.getTextByID("EVENT_1023_12"));
    if (!m_countText) {
        m_countText = greenText();
        m_countText->setName("countText");
        addChild(m_countText);
    }
    m_countText->setText(std::to_string(pd.makeFriendsNum));
    m_countText->drawStroke();
    if (title_Txt) {
        m_countText->setX(title_Txt->x() + title_Txt->width() + 4);
        m_countText->setY(title_Txt->y() + (title_Txt->height() - m_countText->tfheigth()) / 2);
    }
    auto screen = m_screen.lock();
    // Added only when it is not already on this screen, so a redraw leaves its layer alone.
    if (screen && parent() != screen.get()) screen->addChild(self());
}

std::shared_ptr<StrokeText_CP> MakeFriend_CP::greenText() {
    auto t = std::make_shared<StrokeText_CP>();
    t->setColor(kGreen);
    t->setAutoSize(rt::TextFieldAutoSize::LEFT);
    return t;
}

void MakeFriend_CP::clearTiles() {
    for (const auto& tile : m_tiles) tile->destroy();
    m_tiles.clear();
}

// Called by a tile's button. A value that is not an array, or an array of one, names a single pet:
// 12 and [12] take the same path. With choose set, the player must confirm before anything is
// sent; otherwise the request goes out directly.
void MakeFriend_CP::claim(const nlohmann::json& petId, int friendNum, bool choose) {
    const bool list = petId.is_array() && petId.size() != 1;
    if (!list) {
        const int id = RewardRender::singleId(petId);
        m_claiming = friendNum;
        if (choose) {
            Confirm_CP::instance().show(LanguageManager::instance().getTextByID("EVENT_1023_15", {kindName(id)}),
                                        [friendNum, id] {
                                            if (MakeFriend_CP::exists()) MakeFriend_CP::instance().send(friendNum, id);
                                        });
        } else {
            send(friendNum, id);
        }
        return;
    }
    // A choice: one tile per pet of the list, each of which asks before it claims.
    clearTiles();
    for (const auto& id : petId) {
        auto tile = makeTile(id, friendNum);
        // Must follow makeTile, whose button check writes its own label; setChoose then replaces
        // it.
        tile->setChoose(true);
        m_tiles.push_back(tile);
    }
    layTiles();
}

void MakeFriend_CP::send(int friendNum, int petId) {
    // onGift takes the milestone from this member, not from the reply, so it is set again at the
    // moment of sending.
    m_claiming = friendNum;
    ServerInterfaceManager::instance().callDataServer("getUserFriendHistoryGift", {friendNum, petId},
                                                      [](const WireValue& reply) {
                                                          if (MakeFriend_CP::exists())
                                                              MakeFriend_CP::instance().onGift(reply);
                                                      });
}

void MakeFriend_CP::onGift(const WireValue& reply) {
    auto pet = PlayerController::addGeneratePetForOwn(reply);
    MessageBox_CP::instance().show(
        LanguageManager::instance().getTextByID("UI_0928_19", {pet ? kindName(pet->id) : std::string()}));
    auto& claimed = PlayerData::instance().hasMakeFriendsReward;
    // Added only if absent, since the length of this list decides the closing: with two milestones
    // claimed, a third brings it to 3 and closes the panel.
    if (std::find(claimed.begin(), claimed.end(), m_claiming) == claimed.end()) claimed.push_back(m_claiming);
    if (claimed.size() >= CLOSE_AFTER) {
        close();
        return;
    }
    // Clearing first makes draw build the milestone tiles anew, which also ends a choice of pets.
    clearTiles();
    draw();
}

// Undoes what setUp and draw put in place, but keeps the two green texts for reuse. m_rewards is
// the panel's own copy, so emptying it leaves the player record intact and makes the next show run
// setUp.
void MakeFriend_CP::close() {
    AbcDispatcher::removeEventListener(ComController_org::instance().Repeat_Login_COM, m_relogin);
    clearTiles();
    if (arrow_DB) arrow_DB->stop();
    if (auto* p = parent()) p->removeChild(this);
    m_unclaimed = false;
    m_rewards.clear();
    m_screen.reset();
}

}  // namespace velmora

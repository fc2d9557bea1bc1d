/*
 * Fetches three sets of picture news in the current language and rebuilds one list from each
 * reply, each with its own loading method on the record. Two replies have a follow-up: the
 * start-up news asks its window to show, and the guide runs the stored callback.
 */
#include "game/data/PictureNewsData.hpp"

#include "org/module/ui/gameStart/pop/PictureNews_POP.hpp"

#include "org/manager/GlobalManagerState.hpp"
#include "org/net/ServerInterfaceManager.hpp"

namespace velmora {

void PictureNewsData::loadNews() {
    loadFirstNewsByServer();
    loadSummonNewsByServer();
}

void PictureNewsData::loadFirstNewsByServer() {
    ServerInterfaceManager::instance().callDataServer(
        "getPetNews", {GlobalManagerState::language},
        [](const WireValue& r) { PictureNewsData::instance().onFirstNews(r); });
}

void PictureNewsData::loadSummonNewsByServer() {
    ServerInterfaceManager::instance().callDataServer(
        "andriodSeeNews", {GlobalManagerState::language},
        [](const WireValue& r) { PictureNewsData::instance().onSummonNews(r); });
}

void PictureNewsData::loadPetGuideByServer(std::function<void()> callback) {
    m_guideCallback = std::move(callback);
    ServerInterfaceManager::instance().callDataServer(
        "getTeamNews", {GlobalManagerState::language},
        [](const WireValue& r) { PictureNewsData::instance().onTeamNews(r); });
}

void PictureNewsData::onFirstNews(const WireValue& rows) {
    // Cleared in place because firstNews() hands out a reference to this very list, and a window
    // holding it has to see the refill.
    m_firstNews.clear();
    for (const auto& row : rows.items()) {
        auto item = std::make_shared<PictureNewsVO>();
        item->loadFirstNews(row);
        m_firstNews.push_back(std::move(item));
    }
    // Until the window has set its hook, show() on the singleton takes its place. An empty reply
    // gets here too.
    if (showFirstNews)
        showFirstNews();
    else
        PictureNews_POP::instance().show();
}

void PictureNewsData::onSummonNews(const WireValue& rows) {
    m_news.clear();
    for (const auto& row : rows.items()) {
        auto item = std::make_shared<PictureNewsVO>();
        item->load(row);
        m_news.push_back(std::move(item));
    }
}

void PictureNewsData::onTeamNews(const WireValue& rows) {
    m_petGuide.clear();
    for (const auto& row : rows.items()) {
        auto item = std::make_shared<PictureNewsVO>();
        item->loadGuideNews(row);
        m_petGuide.push_back(std::move(item));
    }
    // The stored callback is not cleared by the run; it stays until loadPetGuideByServer puts
    // another in its place.
    if (m_guideCallback) m_guideCallback();
}

}  // namespace velmora

#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "game/data/vo/PictureNewsVO.hpp"
#include "org/core/Singleton.hpp"

namespace velmora {

// The picture news: the summon screen's news, the start-up window's news and the team guide.
class PictureNewsData : public Singleton<PictureNewsData> {
public:
    using List = std::vector<std::shared_ptr<PictureNewsVO>>;
    explicit PictureNewsData(Token) {}

    // loadFirstNewsByServer, then loadSummonNewsByServer (two separate calls).
    void loadNews();
    // "getPetNews" [language]: refills firstNews, then asks the start-up picture-news window to show.
    void loadFirstNewsByServer();
    // "andriodSeeNews" [language]: refills news.
    void loadSummonNewsByServer();
    // "getTeamNews" [language]: refills petGuide, then runs the callback.
    void loadPetGuideByServer(std::function<void()> callback);

    List news() const { return m_news; }
    // The live lists (windows keep them and see later refills).
    List& firstNews() { return m_firstNews; }
    List& petGuide() { return m_petGuide; }
    List& pvpNews() { return m_pvpNews; }

    void onFirstNews(const WireValue& rows);
    void onSummonNews(const WireValue& rows);
    void onTeamNews(const WireValue& rows);

    // The start-up picture-news window's request to show itself (set by that window; none before).
    std::function<void()> showFirstNews;

private:
    List m_news, m_firstNews, m_petGuide, m_pvpNews;
    std::function<void()> m_guideCallback;
};

}  // namespace velmora

#pragma once
#include <memory>
#include <vector>

#include "game/data/vo/NewsVO.hpp"
#include "org/core/Singleton.hpp"

namespace velmora {

// The home screen's banners, as the last advertisement reply listed them.
class NewsData : public Singleton<NewsData> {
public:
    explicit NewsData(Token) {}
    // One banner per well-formed row (the result handler of "getAllAdvertisement"); replaces the list.
    void load(const WireValue& rows);
    std::vector<std::shared_ptr<NewsVO>> news() const { return m_news; }

private:
    std::vector<std::shared_ptr<NewsVO>> m_news;
};

}  // namespace velmora

#include "game/data/NewsData.hpp"

namespace velmora {

void NewsData::load(const WireValue& rows) {
    for (const auto& row : rows.items()) {
        auto vo = std::make_shared<NewsVO>();
        vo->load(row);
        m_news.push_back(std::move(vo));
    }
}

}  // namespace velmora

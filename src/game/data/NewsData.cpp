#include "game/data/NewsData.hpp"

namespace velmora {

void NewsData::load(const WireValue& rows) {
    // Each reply is the whole banner list: a re-login or language switch must not show them twice.
    m_news.clear();
    for (const auto& row : rows.items()) {
        auto vo = std::make_shared<NewsVO>();
        vo->load(row);
        m_news.push_back(std::move(vo));
    }
}

}  // namespace velmora

#include "game/data/NewsData.hpp"

#include "rt/base/Log.hpp"

namespace velmora {

void NewsData::load(const WireValue& rows) {
    // Each reply is the whole banner list: a re-login or language switch must not show them twice.
    m_news.clear();
    for (const auto& row : rows.items()) {
        // A row without its picture address and response shows no banner; the rest still show.
        if (!row.isArray() || row.size() < 3 || row[0].toText().empty()) {
            rt::logWarn("news", "banner row left out: not [picture, version, response]");
            continue;
        }
        auto vo = std::make_shared<NewsVO>();
        vo->load(row);
        m_news.push_back(std::move(vo));
    }
}

}  // namespace velmora

/*
 * Fills a news item from a row and starts its picture. getImg creates the loader once and gives it
 * a handler that marks the shared state complete and runs the waiting callback.
 */
#include "game/data/vo/PictureNewsVO.hpp"

#include "org/utils/ImageLoader.hpp"

namespace velmora {

void PictureNewsVO::load(const WireValue& row) {
    petID = static_cast<int>(row[0].asInt(0));
    imgUrl = row[1].toText();
    bgColor = static_cast<std::uint32_t>(row[2].asInt(0));
    newsData = row[3].toText();
    url = row[4].toText();
    getImg();
}

void PictureNewsVO::loadFirstNews(const WireValue& row) {
    petID = static_cast<int>(row[0].asInt(0));
    imgUrl = row[1].toText();
    bgColor = static_cast<std::uint32_t>(row[2].asInt(0));
    newsData = row[3].toText();
    url = row[4].toText();
    if (row.size() > 5) type = static_cast<int>(row[5].asInt(SUMMON));
    getImg();
}

std::shared_ptr<ImageLoader> PictureNewsVO::getImg() {
    if (m_img) return m_img;
    // The handler holds the state weakly, so once no item owns it a late finish does nothing.
    std::weak_ptr<State> weak = m_state;
    auto done = [weak] {
        auto state = weak.lock();
        if (!state) return;
        // The same handler is passed to the loader twice; this flag lets only its first call run
        // the callback.
        const bool first = !state->complete;
        state->complete = true;
        if (first && state->completeFunc) {
            auto f = std::move(state->completeFunc);
            state->completeFunc = nullptr;
            f();
        }
    };
    m_img = std::make_shared<ImageLoader>(
        WITDTH, HEIGHT, true, [done](const rt::BitmapDataPtr&) { done(); }, false, done);
    if (!imgUrl.empty()) m_img->load(imgUrl, "0", false);
    return m_img;
}

}  // namespace velmora

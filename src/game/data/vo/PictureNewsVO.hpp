#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "lib/net/rpc/WireValue.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

class ImageLoader;

// One picture-news item: a picture (or a species picture) with a text and a tap action.
class PictureNewsVO : public IVO {
public:
    static constexpr int WITDTH = 72;
    static constexpr int HEIGHT = 72;
    static constexpr int SUMMON = 1;
    static constexpr int DUNGEON = 2;
    static constexpr int PVP = 3;
    static constexpr int SHOP = 4;

    int petID = 0;
    std::string imgUrl;
    std::uint32_t bgColor = 0;
    std::string newsData;  // HTML mark-up
    std::string url;
    int type = SUMMON;

    // [petID, imgUrl, bgColor, newsData, url]; each fill starts the picture.
    void load(const WireValue& row);
    void loadGuideNews(const WireValue& row) { load(row); }
    // The same with a sixth value, type.
    void loadFirstNews(const WireValue& row);

    bool isComplete() const { return m_state->complete; }
    // Run once when the picture finishes (loaded or failed), if set before that.
    void setCompleteFunc(std::function<void()> f) { m_state->completeFunc = std::move(f); }
    // The item's picture, made on the first call: imgUrl (version "0", not kept on the device)
    // at its own size in a WITDTH x HEIGHT box, without the loading animation; nothing is loaded
    // for an empty address (the item then never completes).
    std::shared_ptr<ImageLoader> getImg();

private:
    // Shared with the picture's handler, which may outlive the item.
    struct State {
        bool complete = false;
        std::function<void()> completeFunc;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::shared_ptr<ImageLoader> m_img;
};

}  // namespace velmora

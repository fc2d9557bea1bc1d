/*
 * Hands out a loader whose load has already been called with the banner's address.
 */
#include "game/data/vo/NewsVO.hpp"

#include "org/utils/ImageLoader.hpp"

namespace velmora {

std::shared_ptr<ImageLoader> NewsVO::getImg() const {
    auto img = std::make_shared<ImageLoader>(WITDTH, HEIGHT);
    img->load(imgUrl, imgVersion, true);
    return img;
}

}  // namespace velmora

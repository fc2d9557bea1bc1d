#pragma once
#include <memory>
#include <string>

#include "lib/net/rpc/WireValue.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

class ImageLoader;

// One banner of the home screen.
class NewsVO : public IVO {
public:
    static constexpr int WITDTH = 540;
    static constexpr int HEIGHT = 170;

    std::string imgUrl;
    std::string imgVersion;
    std::string response;  // a web address (contains "http") or a screen keyword

    // [imgUrl, image version, response]
    void load(const WireValue& row) {
        imgUrl = row[0].toText();
        imgVersion = row[1].toText();
        response = row[2].toText();
    }
    // A new picture of the banner at every call, scaled into WITDTH x HEIGHT with the loading
    // animation, kept in the device's image cache under its image version.
    std::shared_ptr<ImageLoader> getImg() const;
};

}  // namespace velmora

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmora::rt {
class Bitmap;
class Sound;
}  // namespace velmora::rt

namespace velmora {

// One resource transfer reported to a responder. `isloading` is set by startLoad and never
// cleared. The result is one of: the raw bytes (text loader), a picture (compressed loader) or a
// sound (sound loader).
class ILoader {
public:
    virtual ~ILoader() = default;
    virtual const std::string& name() const = 0;
    virtual const std::string& url() const = 0;
    virtual double progress() const = 0;
    virtual bool isloading() const = 0;
    virtual void startLoad() = 0;
    virtual void stopLoad() = 0;

    virtual const std::vector<std::uint8_t>& bytes() const {
        static const std::vector<std::uint8_t> none;
        return none;
    }
    std::string text() const {
        const auto& b = bytes();
        return std::string(b.begin(), b.end());
    }
    virtual std::shared_ptr<rt::Bitmap> picture() const { return nullptr; }
    virtual std::shared_ptr<rt::Sound> sound() const { return nullptr; }
};

using ILoaderPtr = std::shared_ptr<ILoader>;

}  // namespace velmora

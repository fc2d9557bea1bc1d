#pragma once
#include "org/core/loader/AbcLoaderBase.hpp"

namespace velmora {

// Fetches an address, inflates the body when it is zlib data (else keeps it) and decodes it as a
// picture (passive media only: PNG or SVG). The result is a smoothed bitmap; an undecodable body
// is a fault.
class AbcLoaderBinary : public AbcLoaderBase {
public:
    AbcLoaderBinary(std::string url, std::shared_ptr<AbcResponder> responder, std::string name = "");
    std::shared_ptr<rt::Bitmap> picture() const override { return m_picture; }

protected:
    void finish(std::vector<std::uint8_t> body) override;

private:
    std::shared_ptr<rt::Bitmap> m_picture;
};

}  // namespace velmora

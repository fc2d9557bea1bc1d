#pragma once
#include "org/core/loader/AbcLoaderBase.hpp"

namespace velmora {

// Fetches an address; the result is the raw body (callers decode it as UTF-8 text). Its name is
// the given name with the first character upper-cased.
class AbcLoaderText : public AbcLoaderBase {
public:
    AbcLoaderText(std::string url, std::shared_ptr<AbcResponder> responder, std::string name = "");
    const std::vector<std::uint8_t>& bytes() const override { return m_bytes; }

protected:
    void finish(std::vector<std::uint8_t> body) override;

private:
    std::vector<std::uint8_t> m_bytes;
};

}  // namespace velmora

/*
 * Stores the received body unchanged, then reports success, so bytes() is ready inside onResult;
 * even an empty body counts as a result.
 */
#include "org/core/loader/AbcLoaderText.hpp"

#include "org/utils/StringUtil.hpp"

namespace velmora {

AbcLoaderText::AbcLoaderText(std::string url, std::shared_ptr<AbcResponder> responder, std::string name)
    : AbcLoaderBase(std::move(url), std::move(responder), StringUtil::onewordUp(name)) {}

void AbcLoaderText::finish(std::vector<std::uint8_t> body) {
    m_bytes = std::move(body);
    reportResult();
}

}  // namespace velmora

#pragma once
#include <memory>
#include <string>

#include "org/core/loader/AbcLoaderCommon.hpp"
#include "rt/net/URLLoader.hpp"

namespace velmora {

// Common state of the HTTP loaders: a GET of the address with the body as raw bytes, progress
// reports, and completion handed to finish() of the kind.
class AbcLoaderBase : public AbcLoaderCommon, public std::enable_shared_from_this<AbcLoaderBase> {
public:
    AbcLoaderBase(std::string url, std::shared_ptr<AbcResponder> responder, std::string name);
    ~AbcLoaderBase() override;

    // A request that cannot even be issued (no address, an unsupported scheme, a path outside
    // the asset roots) fails at once: errorText() is the address followed by "路径不存在!" and
    // the responder's onFault runs before startLoad returns.
    void startLoad() override;
    void stopLoad() override;
    // Why the last start failed at once; empty otherwise.
    const std::string& errorText() const { return m_errorText; }

protected:
    // Called with the received body; the kind decodes it and reports result or fault.
    virtual void finish(std::vector<std::uint8_t> body) = 0;
    void reportResult();
    void reportFault();

private:
    std::unique_ptr<rt::URLLoader> m_loader;
    std::string m_errorText;
};

}  // namespace velmora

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

    void startLoad() override;
    void stopLoad() override;

protected:
    // Called with the received body; the kind decodes it and reports result or fault.
    virtual void finish(std::vector<std::uint8_t> body) = 0;
    void reportResult();
    void reportFault();

private:
    std::unique_ptr<rt::URLLoader> m_loader;
};

}  // namespace velmora

#pragma once
#include <memory>
#include <string>

#include "org/core/loader/AbcResponder.hpp"
#include "org/core/loader/ILoader.hpp"
#include "rt/net/URLLoader.hpp"

namespace velmora {

// Common state of the HTTP loaders: a GET of the address with the body as raw bytes, progress
// reports, and completion handed to finish() of the kind.
class AbcLoaderBase : public ILoader, public std::enable_shared_from_this<AbcLoaderBase> {
public:
    AbcLoaderBase(std::string url, std::shared_ptr<AbcResponder> responder, std::string name);
    ~AbcLoaderBase() override;

    const std::string& name() const override { return m_name; }
    const std::string& url() const override { return m_url; }
    double progress() const override { return m_progress; }
    bool isloading() const override { return m_isloading; }
    void startLoad() override;
    void stopLoad() override;

protected:
    // Called with the received body; the kind decodes it and reports result or fault.
    virtual void finish(std::vector<std::uint8_t> body) = 0;
    void reportResult();
    void reportFault();
    AbcResponder& responder() { return *m_responder; }

private:
    std::string m_url;
    std::string m_name;
    std::shared_ptr<AbcResponder> m_responder;
    std::unique_ptr<rt::URLLoader> m_loader;
    double m_progress = 0;
    bool m_isloading = false;
};

}  // namespace velmora

#pragma once
#include <memory>
#include <string>

#include "org/core/loader/AbcResponder.hpp"
#include "org/core/loader/ILoader.hpp"

namespace velmora {

// What every loader kind keeps: the address, the name, its responder, the progress and whether
// it was started.
class AbcLoaderCommon : public ILoader {
public:
    AbcLoaderCommon(std::string url, std::shared_ptr<AbcResponder> responder, std::string name)
        : m_url(std::move(url)),
          m_name(std::move(name)),
          m_responder(responder ? std::move(responder) : std::make_shared<AbcResponder>()) {}

    const std::string& name() const override { return m_name; }
    const std::string& url() const override { return m_url; }
    double progress() const override { return m_progress; }
    bool isloading() const override { return m_isloading; }

protected:
    // The responder, held by the caller while it runs (a callback may drop this loader).
    std::shared_ptr<AbcResponder> responder() const { return m_responder; }
    void setProgress(std::size_t loaded, std::size_t total) {
        m_progress = total ? double(loaded) / double(total) : 0.0;
    }
    void markStarted() { m_isloading = true; }

private:
    std::string m_url;
    std::string m_name;
    std::shared_ptr<AbcResponder> m_responder;
    double m_progress = 0;
    bool m_isloading = false;
};

}  // namespace velmora

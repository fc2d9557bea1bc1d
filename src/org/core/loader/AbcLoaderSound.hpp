#pragma once
#include <memory>
#include <string>

#include "org/core/loader/AbcResponder.hpp"
#include "org/core/loader/ILoader.hpp"

namespace velmora {

// Loads a sound effect through the platform's sound object; the result is the sound.
class AbcLoaderSound : public ILoader, public std::enable_shared_from_this<AbcLoaderSound> {
public:
    AbcLoaderSound(std::string url, std::shared_ptr<AbcResponder> responder, std::string name = "");
    ~AbcLoaderSound() override;
    const std::string& name() const override { return m_name; }
    const std::string& url() const override { return m_url; }
    double progress() const override { return m_progress; }
    bool isloading() const override { return m_isloading; }
    void startLoad() override;
    void stopLoad() override;
    std::shared_ptr<rt::Sound> sound() const override { return m_sound; }

private:
    std::string m_url;
    std::string m_name;
    std::shared_ptr<AbcResponder> m_responder;
    std::shared_ptr<rt::Sound> m_sound;
    double m_progress = 0;
    bool m_isloading = false;
};

}  // namespace velmora

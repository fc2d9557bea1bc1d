#pragma once
#include <memory>
#include <string>

#include "org/core/loader/AbcLoaderCommon.hpp"

namespace velmora {

// Loads a sound effect through the platform's sound object; the result is the sound.
class AbcLoaderSound : public AbcLoaderCommon, public std::enable_shared_from_this<AbcLoaderSound> {
public:
    AbcLoaderSound(std::string url, std::shared_ptr<AbcResponder> responder, std::string name = "");
    ~AbcLoaderSound() override;
    void startLoad() override;
    void stopLoad() override;
    std::shared_ptr<rt::Sound> sound() const override { return m_sound; }

private:
    std::shared_ptr<rt::Sound> m_sound;
};

}  // namespace velmora

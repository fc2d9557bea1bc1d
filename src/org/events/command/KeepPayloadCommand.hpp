#pragma once
#include <memory>

#include "org/interfaces/ICommand.hpp"

namespace velmora {

// A command whose name also carries function listeners: it keeps the payload as its own type and
// does nothing else (the listeners do the work).
template <class Payload>
class KeepPayloadCommand : public ICommand {
public:
    void execute(const IVOPtr& payload) override { m_payload = std::dynamic_pointer_cast<Payload>(payload); }
    const std::shared_ptr<Payload>& payload() const { return m_payload; }

private:
    std::shared_ptr<Payload> m_payload;
};

}  // namespace velmora

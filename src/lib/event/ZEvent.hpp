/*
 * Adds a payload of any type to an rt::Event; readers get it back with std::any_cast to the exact
 * type stored, as ZDataEvent does.
 */
#pragma once
#include <any>
#include <string>

#include "rt/events/Event.hpp"

namespace velmora {

// An event with an untyped payload.
class ZEvent : public rt::Event {
public:
    explicit ZEvent(std::string type, std::any data = {}, bool bubbles = false, bool cancelable = false)
        : rt::Event(std::move(type), bubbles, cancelable), m_data(std::move(data)) {}

    const std::any& data() const { return m_data; }
    void setData(std::any d) { m_data = std::move(d); }

private:
    std::any m_data;
};

}  // namespace velmora

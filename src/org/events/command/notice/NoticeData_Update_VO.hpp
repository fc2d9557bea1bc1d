#pragma once
#include <string>

#include "org/interfaces/IVO.hpp"

namespace velmora {

// One half of the notice-box trigger: the calendar chain ended, or the notice data arrived.
class NoticeData_Update_VO : public IVO {
public:
    static constexpr const char* CALENDAR_TYPE = "calendar";
    static constexpr const char* DATA_TYPE = "data";
    NoticeData_Update_VO(std::string type, bool ready) : m_type(std::move(type)), m_ready(ready) {}
    const std::string& type() const { return m_type; }
    bool ready() const { return m_ready; }

private:
    std::string m_type;
    bool m_ready;
};

}  // namespace velmora

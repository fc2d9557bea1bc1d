#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "org/interfaces/IVO.hpp"

namespace velmora {

// One day of the daily sign-in calendar.
class CalendarVO : public IVO {
public:
    static constexpr const char* GOLD = "1";
    static constexpr const char* DIAMOND = "5";
    static constexpr const char* FRIEND = "6";

    std::string id;          // month and day, two digits each ("0301")
    std::string rewardType;  // GOLD, DIAMOND or FRIEND
    std::string reward;      // the amount

    bool signIn() const { return m_signIn; }
    bool isGet() const { return m_isGet; }
    void setSignIn(bool v) { m_signIn = v; }
    void setIsGet(bool v) { m_isGet = v; }

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CalendarVO, id, rewardType, reward)

private:
    bool m_signIn = false;
    bool m_isGet = false;
};

}  // namespace velmora

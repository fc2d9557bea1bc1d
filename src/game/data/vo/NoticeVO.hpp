#pragma once
#include <string>

#include "lib/net/rpc/WireValue.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// One notice of the game, shop or summon screens.
class NoticeVO : public IVO {
public:
    // [id, type, content, time]
    void load(const WireValue& row) {
        m_id = row[0].toText();
        m_type = static_cast<int>(row[1].asInt(0));
        m_content = row[2].toText();
        double t = row[3].asNumber();
        m_time = t == t ? t : 0;
    }
    const std::string& id() const { return m_id; }
    int type() const { return m_type; }
    const std::string& content() const { return m_content; }  // HTML mark-up
    double time() const { return m_time; }

private:
    std::string m_id;
    int m_type = 0;
    std::string m_content;
    double m_time = 0;
};

}  // namespace velmora

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/BattleStoryActionVO.hpp"
#include "org/interfaces/IVO.hpp"
#include "rt/data/Xml.hpp"

namespace velmora {

// One story of the story file: its id and its actions in playing order.
class BattleStoryVO : public IVO {
public:
    // Builds the story from a `story` element.
    void load(pugi::xml_node element);

    const std::string& id() const { return m_id; }
    // A new list holding the same actions, so a player may consume it without touching the story.
    std::vector<std::shared_ptr<const BattleStoryActionVO>> actions() const { return m_actions; }

private:
    std::string m_id;
    std::vector<std::shared_ptr<const BattleStoryActionVO>> m_actions;
};

}  // namespace velmora

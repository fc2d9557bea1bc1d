#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "org/interfaces/IVO.hpp"
#include "rt/data/Xml.hpp"

namespace velmora {

// One action of a story: its type and its items, each a map of every attribute the item carries
// (name to text), in file order. The item maps are shared by every copy handed out.
class BattleStoryActionVO : public IVO {
public:
    using Item = std::shared_ptr<const std::map<std::string, std::string>>;

    // Builds the action from an `action` element.
    void load(pugi::xml_node element);

    const std::string& type() const { return m_type; }
    // A new list holding the same item maps.
    std::vector<Item> items() const { return m_items; }

private:
    std::string m_type;
    std::vector<Item> m_items;
};

}  // namespace velmora

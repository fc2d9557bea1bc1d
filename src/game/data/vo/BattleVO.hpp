#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/data/vo/BoutVO.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// A whole stage battle as the server dealt it. The field names are a stored format.
class BattleVO : public IVO {
public:
    int boutNum = 0;
    std::string key;
    int experience = 0;
    std::string bgImage;
    std::string stageName;
    std::string areaName;
    std::string levelName;
    int staminaCost = 0;
    int currBout = 0;
    bool isVerify = false;
    int levelID = 0;
    std::string colorType;
    std::string storyID;
    std::vector<std::shared_ptr<BoutVO>> bouts;

    // Orders the bouts by ascending id (stable for equal ids).
    void sortBouts();
    // Empties every bout's monster list, then the bout list.
    void clear();
    // The coins of every monster plus its coin drop where that is above 0.
    int getMoney() const;

private:
    static int compare(const BoutVO& a, const BoutVO& b);
};

}  // namespace velmora

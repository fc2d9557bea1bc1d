#include "org/module/ui/common/component/ColorNumber_CP.hpp"

#include <string>

#include "game/util/SearchUtil.hpp"
#include "org/manager/ObjectPools.hpp"
#include "rt/display/Bitmap.hpp"

namespace velmora {

ColorNumber_CP::ColorNumber_CP() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

void ColorNumber_CP::setNumber(std::int32_t number, int color) {
    destoryNumber();
    creatNumber(number, color);
}

void ColorNumber_CP::creatNumber(std::int32_t number, int color) {
    m_num = number;
    m_color = color;
    setAlpha(1);
    const std::string colorKey = std::to_string(color);
    double x = 0;
    for (char c : std::to_string(number)) {
        std::shared_ptr<rt::DisplayObject> picture;
        if (c >= '0' && c <= '9') picture = ObjectPools::fetchNumber(c - '0', colorKey);
        if (!picture) {
            const std::string name = "N_" + colorKey + "_" + c;
            picture = SearchUtil::searchFigure(name);
            picture->setName(name);  // files it under the key a later fetch of this digit asks for
            picture->setCacheAsBitmap(true);
        }
        picture->setX(x);
        picture->setY(0);
        addChild(picture);
        x += picture->width();
    }
}

void ColorNumber_CP::destoryNumber() {
    while (numChildren() > 0) ObjectPools::storeNumber(removeChildAt(numChildren() - 1));
}

}  // namespace velmora

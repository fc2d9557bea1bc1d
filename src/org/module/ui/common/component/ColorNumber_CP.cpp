#include "org/module/ui/common/component/ColorNumber_CP.hpp"

#include <charconv>
#include <string>
#include <string_view>

#include "game/util/SearchUtil.hpp"
#include "org/manager/ObjectPools.hpp"
#include "rt/display/Bitmap.hpp"

namespace velmora {
namespace {

// Whether a digit picture's name is "N_<colour>_<character>".
bool shows(const std::string& name, std::string_view colorKey, char c) {
    return name.size() == colorKey.size() + 4 && name.compare(0, 2, "N_") == 0 &&
           name.compare(2, colorKey.size(), colorKey) == 0 && name[2 + colorKey.size()] == '_' && name.back() == c;
}

// The picture of one character: from the digit pool when one was given back, else a new one.
std::shared_ptr<rt::DisplayObject> digitPicture(const std::string& colorKey, char c) {
    std::shared_ptr<rt::DisplayObject> picture;
    if (c >= '0' && c <= '9') picture = ObjectPools::fetchNumber(c - '0', colorKey);
    if (!picture) {
        const std::string name = "N_" + colorKey + "_" + c;
        picture = SearchUtil::searchFigure(name);
        picture->setName(name);  // files it under the key a later fetch of this digit asks for
        picture->setCacheAsBitmap(true);
    }
    return picture;
}

}  // namespace

ColorNumber_CP::ColorNumber_CP() {
    setMouseEnabled(false);
    setMouseChildren(false);
}

void ColorNumber_CP::setNumber(std::int32_t number, int color) {
    m_num = number;
    m_color = color;
    setAlpha(1);
    char colorBuf[16];
    char textBuf[16];
    const std::string_view colorKey(colorBuf, std::to_chars(colorBuf, colorBuf + sizeof colorBuf, color).ptr - colorBuf);
    const std::string_view text(textBuf, std::to_chars(textBuf, textBuf + sizeof textBuf, number).ptr - textBuf);
    // Pictures already showing their place's character stay; the others go back to the pool
    // first, so a changed number takes its new digits from those it just gave back.
    for (int i = numChildren() - 1; i >= 0; --i) {
        const auto at = static_cast<std::size_t>(i);
        if (at >= text.size() || !shows(getChildAt(i)->name(), colorKey, text[at]))
            ObjectPools::storeNumber(removeChildAt(i));
    }
    std::string colorName;  // made only when a picture has to be fetched
    double x = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const int i = static_cast<int>(at);
        std::shared_ptr<rt::DisplayObject> picture;
        if (i < numChildren() && shows(getChildAt(i)->name(), colorKey, text[at])) {
            picture = getChildAt(i);
        } else {
            if (colorName.empty()) colorName.assign(colorKey);
            picture = digitPicture(colorName, text[at]);
            addChildAt(picture, i);
        }
        picture->setX(x);
        picture->setY(0);
        x += picture->width();
    }
    while (numChildren() > static_cast<int>(text.size())) ObjectPools::storeNumber(removeChildAt(numChildren() - 1));
}

void ColorNumber_CP::creatNumber(std::int32_t number, int color) {
    m_num = number;
    m_color = color;
    setAlpha(1);
    const std::string colorKey = std::to_string(color);
    double x = 0;
    for (char c : std::to_string(number)) {
        auto picture = digitPicture(colorKey, c);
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

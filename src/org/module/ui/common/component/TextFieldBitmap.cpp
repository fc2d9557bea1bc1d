/*
 * Copies a text field and, when it has filters, replaces its live drawing by a picture rendered
 * once per text change. redraw briefly moves the field into a temporary sprite, draws that, and
 * puts the field back hidden with the picture beneath it. m_shown holds the wanted visibility,
 * because the field's own flag is false while a picture stands in for it.
 */
#include "org/module/ui/common/component/TextFieldBitmap.hpp"

#include <cmath>

namespace velmora {

TextFieldBitmap::TextFieldBitmap(const rt::TextField& source) {
    setName(source.name());
    setMatrix(source.matrix());
    setAlpha(source.alpha());
    setFilters(source.filters());
    setMultiline(source.multiline());
    setWordWrap(source.wordWrap());
    setSelectable(source.selectable());
    setType(source.type());
    setMaxChars(source.maxChars());
    setRestrict(source.restrict());
    setDisplayAsPassword(source.displayAsPassword());
    setEmbedFonts(source.embedFonts());
    setMouseEnabled(source.mouseEnabled());
    setDefaultTextFormat(source.defaultTextFormat());
    setWidth(source.width());
    setHeight(source.height());
    // The base version is called so that no redraw runs: redraw needs shared_from_this, which does
    // not work during construction. The first picture therefore comes with a later text change or
    // redraw.
    rt::TextField::setHtmlText(source.htmlText());
    setAutoSize(source.autoSize());
    m_shown = source.visible();
    setVisible(m_shown);
}

TextFieldBitmap::~TextFieldBitmap() {
    if (m_picture && m_picture->bitmapData()) m_picture->bitmapData()->dispose();
}

void TextFieldBitmap::setText(std::string_view text) {
    rt::TextField::setText(text);
    redraw();
}

void TextFieldBitmap::setHtmlText(std::string_view html) {
    rt::TextField::setHtmlText(html);
    redraw();
}

void TextFieldBitmap::setShown(bool on) {
    m_shown = on;
    // While a picture exists the field has to stay hidden, or the text would appear twice.
    if (m_picture)
        m_picture->setVisible(on);
    else
        setVisible(on);
}

bool TextFieldBitmap::shown() const { return m_shown; }

void TextFieldBitmap::freePicture() {
    if (!m_picture) return;
    if (auto* p = m_picture->parent()) p->removeChild(m_picture.get());
    if (m_picture->bitmapData()) m_picture->bitmapData()->dispose();
    m_picture.reset();
    // With the picture gone the field shows itself again, if the text is meant to be shown.
    setVisible(m_shown);
}

void TextFieldBitmap::redraw() {
    freePicture();
    if (filters().empty()) return;
    // The filters' halo reaches past the field: the picture gets a margin on every side.
    constexpr int margin = 8;
    // A field 99.5 wide gives a picture of 100 + 16 = 116 px.
    const int w = static_cast<int>(std::ceil(width())) + 2 * margin;
    const int h = static_cast<int>(std::ceil(height())) + 2 * margin;
    auto data = std::make_shared<rt::BitmapData>(w, h, true, 0x00000000);
    // A hidden field would leave the picture empty.
    setVisible(true);
    auto holder = std::make_shared<rt::Sprite>();  // draws the field with its own filters
    rt::DisplayObjectContainer* parentNow = parent();
    // Depth and matrix are noted before the field moves into the holder, so both can be restored
    // afterwards.
    const int index = parentNow ? parentNow->getChildIndex(this) : -1;
    const rt::Matrix own = matrix();
    auto self = std::static_pointer_cast<TextFieldBitmap>(shared_from_this());
    holder->addChild(self);
    // Draws the field 8 px in from the left and top, unscaled; the picture is later placed 8 px
    // back, so the text lands where the field is.
    setMatrix(rt::Matrix(1, 0, 0, 1, margin, margin));
    data->draw(*holder);
    setMatrix(own);
    if (parentNow)
        parentNow->addChildAt(self, index);
    else
        holder->removeChild(this);
    m_picture = std::make_shared<rt::Bitmap>(data, true);
    m_picture->setX(x() - margin);
    m_picture->setY(y() - margin);
    m_picture->setVisible(m_shown);
    setVisible(false);
    // Inserting at the field's own index pushes the field up by one.
    if (parentNow) parentNow->addChildAt(m_picture, parentNow->getChildIndex(this));
}

void TextFieldBitmap::onRemovedFromStage() {
    rt::TextField::onRemovedFromStage();
    freePicture();
}

}  // namespace velmora

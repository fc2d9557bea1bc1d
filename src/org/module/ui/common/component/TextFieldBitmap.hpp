#pragma once
#include <memory>
#include <string_view>

#include "rt/display/Bitmap.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

// A text field that shows itself as a cached picture while it has filters: a copy of another
// field (filters, position, size, formats, text, name and display settings). Setting its text
// while it has filters draws it into a transparent picture placed directly beneath it in its
// parent; the field then hides and the picture carries its visibility. The picture is redrawn on
// every text change and freed when the field leaves the stage.
class TextFieldBitmap : public rt::TextField {
public:
    explicit TextFieldBitmap(const rt::TextField& source);
    ~TextFieldBitmap() override;

    void setText(std::string_view text);
    void setHtmlText(std::string_view html);
    // Shows or hides the text: the picture when one is drawn, else the field itself.
    void setShown(bool on);
    bool shown() const;
    // Frees the picture and draws it again (when the field has filters).
    void redraw();
    const std::shared_ptr<rt::Bitmap>& picture() const { return m_picture; }

protected:
    void onRemovedFromStage() override;

private:
    void freePicture();
    std::shared_ptr<rt::Bitmap> m_picture;
    bool m_shown = true;
};

}  // namespace velmora

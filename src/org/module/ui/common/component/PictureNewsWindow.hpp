#pragma once
#include <memory>
#include <string>
#include <vector>

#include "org/core/PopUpBase.hpp"
#include "rt/display/MovieClip.hpp"
#include "rt/display/Point.hpp"
#include "rt/display/Sprite.hpp"
#include "rt/text/TextField.hpp"

namespace velmora {

class PictureNewsRow;

// A window on the picture news layout: its title, close button and scroll bar, centred on the
// stage, with its list of rows below the title. It opens over popLayer3 under a cover with the
// back key closing it; the close button and the back key call hide().
class PictureNewsWindow : public PopUpBase {
public:
    ~PictureNewsWindow() override;

    virtual void hide(rt::Event* event = nullptr) = 0;
    bool shown() const { return parent() != nullptr; }

    std::size_t rowCount() const { return m_rows.size(); }
    std::shared_ptr<rt::DisplayObject> rowAt(std::size_t i) const;
    bool rowHasBackground(std::size_t i) const;
    double listHeight() const { return m_listHeight; }
    const std::shared_ptr<rt::Sprite>& list() const { return m_list; }

    std::shared_ptr<rt::MovieClip> close_DB, scrollBar_DB;
    std::shared_ptr<rt::TextField> Txt_name_EB;
    const ViewFieldTable& fieldTable() const override;

protected:
    // Binds the layout, names the window `name` and its title by the language key `titleKey`.
    PictureNewsWindow(const std::string& name, const std::string& titleKey);
    void addStageEvent(rt::Event* event) override;
    // Lays the list out for showing.
    virtual void draw() = 0;
    // Draws the list and opens the window over popLayer3 (nothing without that layer).
    void open();
    // Lets go of the back key and takes the window and its cover off the stage.
    void takeOff();
    // Stacks the rows `gap` apart, laying out again each row whose picture had not arrived before.
    void restackRows(double gap);

    rt::Point m_place;
    double m_width = 0, m_fullHeight = 0, m_listHeight = 0;
    std::shared_ptr<rt::Sprite> m_list = std::make_shared<rt::Sprite>();
    std::vector<std::shared_ptr<PictureNewsRow>> m_rows;
};

}  // namespace velmora

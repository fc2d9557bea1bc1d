#pragma once
#include <array>
#include <memory>

#include "org/core/Singleton.hpp"

namespace velmora::rt {
class Sprite;
}

namespace velmora {

class Pet_Selecting_POP;
class BitmapReuse;
class Blitting;

// The first-pet screen's controller: the three choices (kinds 1, 5 and 9), the chosen one's figure
// and description, and the selection glow. Lives while its screen is on the stage.
class PetSelectingController final : public Singleton<PetSelectingController> {
public:
    static constexpr std::array<int, 3> kKinds{1, 5, 9};

    explicit PetSelectingController(Token) {}
    void inil(const std::shared_ptr<Pet_Selecting_POP>& screen);
    // Releases the pictures and the glow, sets the normal background and drops the singleton.
    static void destory();

    void choose(int index);
    void confirm();
    void back();
    int chosenKind() const { return m_kind; }

private:
    void placeBody();
    void placeGlow(int index);
    std::weak_ptr<Pet_Selecting_POP> m_screen;
    bool m_prepared = false;
    int m_kind = 1;
    std::array<std::shared_ptr<rt::Sprite>, 3> m_holders;  // the tap targets
    std::array<std::shared_ptr<BitmapReuse>, 3> m_heads;
    std::shared_ptr<BitmapReuse> m_body;
    std::shared_ptr<Blitting> m_glow;
};

}  // namespace velmora

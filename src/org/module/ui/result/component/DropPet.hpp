#pragma once
#include <functional>
#include <memory>
#include <string>

#include "rt/display/Bitmap.hpp"
#include "rt/display/Sprite.hpp"

namespace velmora {

// One egg tile of the result screen: the pet's head picture under its egg picture. Turning it
// narrows the egg to nothing about its centre line, then opens the pet from there.
class DropPet : public rt::Sprite {
public:
    DropPet();
    ~DropPet() override;

    // The pet and egg pictures by library name (shared pictures); the egg shows at full width at
    // x 0, the pet at horizontal scale 0 on the egg's centre line.
    void init(const std::string& petPicture, const std::string& eggPicture);
    // Turns the tile (0.2 s + 0.2 s) and then calls done.
    void update(std::function<void()> done);
    // Gives the pictures back and takes the tile off its parent.
    void release();

    std::string id;
    std::shared_ptr<rt::Bitmap> imagePet;
    std::shared_ptr<rt::Bitmap> imageEgg;
};

}  // namespace velmora

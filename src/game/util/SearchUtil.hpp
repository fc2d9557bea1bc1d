#pragma once
#include <memory>
#include <string>

#include "game/data/vo/PetVO.hpp"

namespace velmora::rt {
class Bitmap;
}

namespace velmora {

// Lookups by key: library pictures by name, owned pets by unique id, species by id.
class SearchUtil {
public:
    SearchUtil() = delete;
    // A new picture of the library picture of that name; the stand-by picture "unknown_bg" when the
    // library has none. Each call makes a new picture the caller owns.
    static std::shared_ptr<rt::Bitmap> searchFigure(const std::string& name);
    static std::shared_ptr<PetVO> searchPetUID(const std::string& uid);
    static std::shared_ptr<PetVO> searchPetID(int id);
    // Copies the 31 descriptive fields of the pet's species into it; a missing species changes nothing.
    static void getPetBasicInfo(PetVO& pet);
};

}  // namespace velmora

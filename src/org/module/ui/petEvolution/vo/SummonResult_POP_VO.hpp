#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/data/vo/PetVO.hpp"
#include "org/interfaces/IVO.hpp"

namespace velmora {

// Opening payload of the reveal after a summon or an evolution: the pet, the reveal's way out and
// the kind ("summon" or "evolution").
struct SummonResult_POP_VO : IVO {
    static constexpr const char* SUMMON = "summon";
    static constexpr const char* EVOLUTION = "evolution";
    explicit SummonResult_POP_VO(std::shared_ptr<PetVO> p = nullptr, std::function<void()> cb = nullptr,
                                 std::string t = "")
        : pet(std::move(p)), callback(std::move(cb)), type(std::move(t)) {}
    std::shared_ptr<PetVO> pet;
    std::function<void()> callback;
    std::string type;
};

}  // namespace velmora

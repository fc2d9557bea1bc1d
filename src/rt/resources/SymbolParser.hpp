#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>

#include "rt/resources/SymbolDef.hpp"

namespace velmora::rt {

// Turns the JSON of one symbol into a ClipDef, checking every field: a wrong type, an unknown
// key, a frame outside the clip or a child with no content is an error naming the JSON path of
// the offending value ("children[2].text.size: expected a number").
class SymbolParser {
public:
    struct Error {
        std::string path;
        std::string message;
        std::string describe() const { return path.empty() ? message : path + ": " + message; }
    };
    using Result = std::variant<std::shared_ptr<const ClipDef>, Error>;

    static Result parse(const nlohmann::json& symbol);
    // "#RRGGBB", "#RGB" or "0xRRGGBB"; nullopt for anything else.
    [[nodiscard]] static std::optional<std::uint32_t> parseColor(const std::string& text);
};

}  // namespace velmora::rt

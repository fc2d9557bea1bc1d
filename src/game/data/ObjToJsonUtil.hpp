#pragma once
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "game/data/vo/AreaVO.hpp"
#include "game/data/vo/CalendarVO.hpp"
#include "game/data/vo/LSkillVO.hpp"
#include "game/data/vo/MakeFriendRewardVO.hpp"
#include "game/data/vo/MapVO.hpp"
#include "game/data/vo/PVPActivityVO.hpp"
#include "game/data/vo/PVPRankingRewardVO.hpp"
#include "game/data/vo/PetVO.hpp"
#include "game/data/vo/SkillVO.hpp"
#include "game/data/vo/StageVO.hpp"

namespace velmora {

// The record encoding of the dictionary cache. A value is the JSON text of an object whose
// "className" names its type and whose other keys are its stored members: a record's fields by
// name, a list's indexes and a map's keys as decimal texts. A member that is a record or a
// container is written as a JSON string holding its own encoding; an unset value is
// {"className":"null"}.
//
// Decoding is typed: the caller names the type it expects, and a text whose "className" is not
// that type (or, for members, not the member's type) is refused, so only the known record types
// are ever created from stored text.
class ObjToJsonUtil {
public:
    ObjToJsonUtil() = delete;
    static constexpr const char* LIST = "velmora::List";
    static constexpr const char* MAP = "velmora::Map";
    static constexpr const char* NONE = "null";

    template <class T>
    static std::string analysisObjToJSON(const T& value) {
        return encode(value).dump();
    }
    // None for an empty, "0" or "false" text, a text that does not parse, or another type.
    template <class T>
    static std::optional<T> assemblyJSONObject(const std::string& text) {
        if (text.empty() || text == "0" || text == "false") return std::nullopt;
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return std::nullopt;
        try {
            return decode<T>(j);
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    }

    template <class T>
    struct Name;

private:
    template <class T>
    struct IsList : std::false_type {};
    template <class T>
    struct IsList<std::vector<T>> : std::true_type {};
    template <class T>
    struct IsMap : std::false_type {};
    template <class T>
    struct IsMap<std::map<int, T>> : std::true_type {};
    template <class T>
    struct IsPtr : std::false_type {};
    template <class T>
    struct IsPtr<std::shared_ptr<T>> : std::true_type {};

    template <class T>
    static constexpr bool isScalar =
        std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, nlohmann::json>;

    // A member value: scalars as themselves, anything else as its encoding text.
    template <class T>
    static nlohmann::json member(const T& v) {
        if constexpr (isScalar<T>)
            return nlohmann::json(v);
        else
            return nlohmann::json(encode(v).dump());
    }
    template <class T>
    static T memberBack(const nlohmann::json& j) {
        if constexpr (isScalar<T>) {
            return j.get<T>();
        } else {
            if (!j.is_string()) throw nlohmann::json::type_error::create(302, "member is not an encoding", &j);
            auto inner = nlohmann::json::parse(j.get<std::string>(), nullptr, false);
            if (inner.is_discarded() || !inner.is_object())
                throw nlohmann::json::type_error::create(302, "member encoding does not parse", &j);
            auto v = decode<T>(inner);
            if (!v) throw nlohmann::json::type_error::create(302, "member of an unexpected type", &j);
            return std::move(*v);
        }
    }

    template <class T>
    static nlohmann::json encode(const T& v) {
        nlohmann::json j = nlohmann::json::object();
        if constexpr (IsPtr<T>::value) {
            if (!v) return nlohmann::json{{"className", NONE}};
            return encode(*v);
        } else if constexpr (IsList<T>::value) {
            j["className"] = LIST;
            for (std::size_t i = 0; i < v.size(); ++i) j[std::to_string(i)] = member(v[i]);
        } else if constexpr (IsMap<T>::value) {
            j["className"] = MAP;
            for (const auto& [k, e] : v) j[std::to_string(k)] = member(e);
        } else {
            j = recordMembers(v);
            j["className"] = Name<T>::value;
        }
        return j;
    }

    template <class T>
    static std::optional<T> decode(const nlohmann::json& j) {
        auto cls = j.find("className");
        if (cls == j.end() || !cls->is_string()) return std::nullopt;
        const std::string name = cls->get<std::string>();
        if constexpr (IsPtr<T>::value) {
            using E = typename T::element_type;
            if (name == NONE) return T{};
            auto v = decode<E>(j);
            if (!v) return std::nullopt;
            return std::make_shared<E>(std::move(*v));
        } else if constexpr (IsList<T>::value) {
            if (name != LIST) return std::nullopt;
            T out;
            for (std::size_t i = 0;; ++i) {
                auto it = j.find(std::to_string(i));
                if (it == j.end()) break;
                out.push_back(memberBack<typename T::value_type>(*it));
            }
            return out;
        } else if constexpr (IsMap<T>::value) {
            if (name != MAP) return std::nullopt;
            T out;
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() == "className") continue;
                std::size_t used = 0;
                int k = std::stoi(it.key(), &used);
                if (used != it.key().size()) return std::nullopt;
                out.insert_or_assign(k, memberBack<typename T::mapped_type>(it.value()));
            }
            return out;
        } else {
            if (name != Name<T>::value) return std::nullopt;
            T out;
            recordBack(j, out);
            return out;
        }
    }

    // Records: their fields by name; the nested maps of stages and areas as encoding texts.
    template <class T>
    static nlohmann::json recordMembers(const T& v) {
        nlohmann::json j = v;
        if constexpr (std::is_same_v<T, StageVO>) j["areaDic"] = member(v.areaDic);
        if constexpr (std::is_same_v<T, AreaVO>) j["mapDic"] = member(v.mapDic);
        return j;
    }
    template <class T>
    static void recordBack(const nlohmann::json& j, T& out) {
        nlohmann::json fields = j;
        fields.erase("className");
        if constexpr (std::is_same_v<T, StageVO>) {
            std::map<int, AreaVO> areas;
            if (auto it = fields.find("areaDic"); it != fields.end()) areas = memberBack<std::map<int, AreaVO>>(*it);
            fields.erase("areaDic");
            fields.get_to(out);
            out.areaDic = std::move(areas);
        } else if constexpr (std::is_same_v<T, AreaVO>) {
            std::map<int, MapVO> maps;
            if (auto it = fields.find("mapDic"); it != fields.end()) maps = memberBack<std::map<int, MapVO>>(*it);
            fields.erase("mapDic");
            fields.get_to(out);
            out.mapDic = std::move(maps);
        } else {
            fields.get_to(out);
        }
    }
};

#define VELMORA_RECORD_NAME(T)                                           \
    template <>                                                          \
    struct ObjToJsonUtil::Name<T> {                                      \
        static constexpr const char* value = "game.yx.vmr.data.vo::" #T; \
    };
VELMORA_RECORD_NAME(PetVO)
VELMORA_RECORD_NAME(StageVO)
VELMORA_RECORD_NAME(AreaVO)
VELMORA_RECORD_NAME(MapVO)
VELMORA_RECORD_NAME(SkillVO)
VELMORA_RECORD_NAME(LSkillVO)
VELMORA_RECORD_NAME(MakeFriendRewardVO)
VELMORA_RECORD_NAME(PVPRankingRewardVO)
VELMORA_RECORD_NAME(PVPActivityVO)
VELMORA_RECORD_NAME(CalendarVO)
#undef VELMORA_RECORD_NAME

}  // namespace velmora

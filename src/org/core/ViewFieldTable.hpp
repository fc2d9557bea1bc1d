#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "rt/display/DisplayObject.hpp"

namespace velmora {

class AbcView;

// The bound fields of one view class: for each, its name and accessors to the member that holds
// it. Binding reads a view's table through AbcView::fieldTable(); the name's suffix decides what
// binding does with the field (see AbcView). A class's table starts with a copy of its base
// class's table, so inherited fields are bound too.
class ViewFieldTable {
public:
    enum class Kind {
        Element,  // ends in "_EB" or "_DB": a child of the layout (wrapped when it contains "btn_")
        Nested,   // ends in "_POP", "_PN" or "_CP": a nested view bound to the child of that name
        Other,    // any other name: bound only when bindView is asked for all fields
    };

    struct Field {
        std::string name;
        Kind kind = Kind::Other;
        // The object the field holds (null when empty or when the view is of another class).
        std::function<rt::DisplayObjectPtr(AbcView&)> get;
        // Stores an object; false (and the field left empty) when it is not of the member's type.
        std::function<bool(AbcView&, const rt::DisplayObjectPtr&)> set;
        // Nested fields: the view the field holds, made (default-constructed) when still empty.
        std::function<std::shared_ptr<AbcView>(AbcView&)> nested;
    };

    ViewFieldTable() = default;
    // A table that starts with every field of the base class's table.
    static ViewFieldTable extend(const ViewFieldTable& base) { return base; }

    static Kind kindOf(std::string_view name) {
        auto ends = [&](std::string_view s) {
            return name.size() >= s.size() && name.substr(name.size() - s.size()) == s;
        };
        if (ends("_EB") || ends("_DB")) return Kind::Element;
        if (ends("_POP") || ends("_PN") || ends("_CP")) return Kind::Nested;
        return Kind::Other;
    }

    // Adds the member `member` of view class V under `name`. The member is a std::shared_ptr to a
    // display object type (a nested view type for "_POP", "_PN" and "_CP" names).
    template <class V, class T>
    ViewFieldTable& field(std::string name, std::shared_ptr<T> V::*member) {
        static_assert(std::is_base_of_v<rt::DisplayObject, T>, "bound fields hold display objects");
        Field f;
        f.kind = kindOf(name);
        f.name = std::move(name);
        f.get = [member](AbcView& view) -> rt::DisplayObjectPtr {
            V* v = dynamic_cast<V*>(&view);
            return v ? rt::DisplayObjectPtr(v->*member) : nullptr;
        };
        f.set = [member](AbcView& view, const rt::DisplayObjectPtr& obj) {
            V* v = dynamic_cast<V*>(&view);
            if (!v) return false;
            auto typed = std::dynamic_pointer_cast<T>(obj);
            v->*member = typed;
            return typed != nullptr || obj == nullptr;
        };
        if constexpr (std::is_base_of_v<AbcView, T>) {
            f.nested = [member](AbcView& view) -> std::shared_ptr<AbcView> {
                V* v = dynamic_cast<V*>(&view);
                if (!v) return nullptr;
                if constexpr (std::is_default_constructible_v<T>) {
                    if (!(v->*member)) v->*member = std::make_shared<T>();
                }
                return v->*member;
            };
        }
        for (auto& existing : m_fields)
            if (existing.name == f.name) {
                existing = std::move(f);  // a subclass redeclares the field
                return *this;
            }
        m_fields.push_back(std::move(f));
        return *this;
    }

    const std::vector<Field>& fields() const { return m_fields; }
    const Field* find(std::string_view name) const {
        for (const auto& f : m_fields)
            if (f.name == name) return &f;
        return nullptr;
    }

private:
    std::vector<Field> m_fields;
};

}  // namespace velmora

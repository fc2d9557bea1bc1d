#pragma once
#include <memory>
#include <pugixml.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rt/base/Result.hpp"

namespace velmora::rt {

// A parsed XML document (UTF-8; CDATA kept as text, comments and processing instructions
// dropped, no DTD or external entity ever loaded). Copies share the same document.
class XmlDocument {
public:
    // An Error::Code::Parse error with the reason for malformed input.
    static Result<XmlDocument> parse(std::string_view text);
    static Result<XmlDocument> parse(std::span<const std::uint8_t> bytes);

    // The document element.
    pugi::xml_node root() const;
    // XPath over the whole document, in document order. An invalid expression gives nothing
    // (logged), never an exception.
    std::vector<pugi::xml_node> select(std::string_view xpath) const;
    pugi::xml_node selectFirst(std::string_view xpath) const;

private:
    std::shared_ptr<pugi::xml_document> m_doc;
};

namespace xml {

// Child elements with the name (every element child when name is empty), in document order.
std::vector<pugi::xml_node> children(pugi::xml_node parent, std::string_view name = {});
// The first child element with the name whose attribute equals the value (compared as text, no
// query string is built from it), or an empty node.
pugi::xml_node childWithAttribute(pugi::xml_node parent, std::string_view name, std::string_view attribute,
                                  std::string_view value);
// The same search over all descendants, in document order.
pugi::xml_node descendantWithAttribute(pugi::xml_node parent, std::string_view name, std::string_view attribute,
                                       std::string_view value);
// The attribute's text, or the fallback when the attribute is missing.
std::string attribute(pugi::xml_node node, std::string_view name, std::string_view fallback = {});
// The concatenated text and CDATA content directly inside the element.
std::string text(pugi::xml_node node);
// XPath relative to a node; an invalid expression gives nothing.
std::vector<pugi::xml_node> select(pugi::xml_node node, std::string_view xpath);

}  // namespace xml

}  // namespace velmora::rt

/*
 * Parses XML into a shared pugixml document and offers searches that return node handles. parse()
 * builds the document and hands it to an XmlDocument; select() and selectFirst() go through
 * xml::select with the document node as context, while the other helpers in xml walk the tree
 * directly. The handles own nothing, so some XmlDocument copy must outlive the nodes taken from
 * it. A default-constructed XmlDocument holds no document and answers with empty nodes or lists.
 */
#include "rt/data/Xml.hpp"

#include <cstring>

#include "rt/base/Log.hpp"

namespace velmora::rt {

namespace {
constexpr const char* kTag = "xml";

bool nameIs(pugi::xml_node n, std::string_view name) { return name.empty() || std::string_view(n.name()) == name; }
}  // namespace

Result<XmlDocument> XmlDocument::parse(std::string_view text) {
    auto doc = std::make_shared<pugi::xml_document>();
    // parse_default already leaves out comments and processing instructions; the mask keeps the
    // doctype out of the tree too.
    const unsigned options = pugi::parse_default & ~pugi::parse_doctype;
    // load_buffer works on its own copy, so text need not outlive the call.
    const auto result = doc->load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result)
        return Error{Error::Code::Parse,
                     std::string(result.description()) + " at offset " + std::to_string(result.offset)};
    if (!doc->document_element()) return Error{Error::Code::Parse, "no root element"};
    XmlDocument out;
    out.m_doc = std::move(doc);
    return out;
}

Result<XmlDocument> XmlDocument::parse(std::span<const std::uint8_t> bytes) {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

pugi::xml_node XmlDocument::root() const { return m_doc ? m_doc->document_element() : pugi::xml_node(); }

std::vector<pugi::xml_node> XmlDocument::select(std::string_view xpath) const {
    if (!m_doc) return {};
    return xml::select(*m_doc, xpath);
}

pugi::xml_node XmlDocument::selectFirst(std::string_view xpath) const {
    auto all = select(xpath);
    return all.empty() ? pugi::xml_node() : all.front();
}

namespace xml {

std::vector<pugi::xml_node> children(pugi::xml_node parent, std::string_view name) {
    std::vector<pugi::xml_node> out;
    for (auto c : parent.children())
        if (c.type() == pugi::node_element && nameIs(c, name)) out.push_back(c);
    return out;
}

pugi::xml_node childWithAttribute(pugi::xml_node parent, std::string_view name, std::string_view attr,
                                  std::string_view value) {
    for (auto c : parent.children()) {
        if (c.type() != pugi::node_element || !nameIs(c, name)) continue;
        // pugixml wants a NUL-terminated name, which a string_view does not promise.
        const auto a = c.attribute(std::string(attr).c_str());
        if (a && std::string_view(a.value()) == value) return c;
    }
    return {};
}

pugi::xml_node descendantWithAttribute(pugi::xml_node parent, std::string_view name, std::string_view attr,
                                       std::string_view value) {
    const std::string attrName(attr);
    // Iterative pre-order walk: deep documents cannot exhaust the stack.
    pugi::xml_node n = parent.first_child();
    while (n && n != parent) {
        if (n.type() == pugi::node_element && nameIs(n, name)) {
            const auto a = n.attribute(attrName.c_str());
            if (a && std::string_view(a.value()) == value) return n;
        }
        // With children b and d under parent and c inside b, the visit order is b, c, d: c has no
        // sibling, so the walk climbs to b and steps to d, then climbs to parent and stops.
        // Testing against parent on the way up keeps the search from leaving its subtree.
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != parent && !n.next_sibling()) n = n.parent();
        if (n && n != parent) n = n.next_sibling();
    }
    return {};
}

std::string attribute(pugi::xml_node node, std::string_view name, std::string_view fallback) {
    const auto a = node.attribute(std::string(name).c_str());
    return a ? std::string(a.value()) : std::string(fallback);
}

std::string text(pugi::xml_node node) {
    std::string out;
    for (auto c : node.children())
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    return out;
}

std::vector<pugi::xml_node> select(pugi::xml_node node, std::string_view xpath) {
    std::vector<pugi::xml_node> out;
    if (!node) return out;
    try {
        pugi::xpath_query query(std::string(xpath).c_str());
        // Builds of pugixml without exceptions report a bad expression here; with exceptions the
        // constructor throws and the catch below handles it.
        if (!query) {
            logWarn(kTag, std::string("bad path query: ") + query.result().description());
            return out;
        }
        // With exceptions on, an expression that yields a number or text, such as count(item),
        // throws here and ends in the catch as well.
        auto set = query.evaluate_node_set(node);
        set.sort();
        for (const auto& x : set) {
            // Attribute matches have no node, so a path such as //item/@id adds nothing.
            if (x.node()) out.push_back(x.node());
        }
    } catch (const std::exception& e) {
        logWarn(kTag, std::string("bad path query: ") + e.what());
        out.clear();
    }
    return out;
}

}  // namespace xml

}  // namespace velmora::rt

/*
 * Runs the XML wrapper over one small configuration document and several hostile shapes.
 * XmlDocument::parse gives a document or an error value; nodes then come from path queries on the
 * document or from the free functions that walk children and descendants. A search that finds
 * nothing yields an empty node, which tests as false and can be asserted on directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "rt/data/Xml.hpp"

using velmora::rt::XmlDocument;
namespace xml = velmora::rt::xml;

namespace {

// The text starts right after the opening parenthesis because an XML declaration must be the very
// first thing in a document.
const char* kConfig = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- start-up configuration -->
<config>
  <domain name="dev" url="http://dev.example/"/>
  <domain name="live" url="https://live.example/"><![CDATA[a < b]]></domain>
  <story id="3"><line who="pet">Hello <![CDATA[& bye]]></line></story>
  <story id="7"><line who="me">Second</line></story>
  <group><item id="deep"/></group>
</config>)";

TEST(Xml, PathQueriesInDocumentOrder) {
    auto doc = XmlDocument::parse(kConfig);
    ASSERT_TRUE(doc.ok()) << doc.message();
    EXPECT_STREQ(doc->root().name(), "config");
    auto domains = doc->select("/config/domain");
    ASSERT_EQ(domains.size(), 2u);
    EXPECT_EQ(xml::attribute(domains[0], "name"), "dev");
    EXPECT_EQ(xml::attribute(domains[1], "name"), "live");
    EXPECT_EQ(xml::attribute(doc->selectFirst("//story[@id='7']/line"), "who"), "me");
    EXPECT_EQ(doc->select("//line").size(), 2u);
    EXPECT_FALSE(doc->selectFirst("/config/nothing"));
}

TEST(Xml, ChildrenAttributesTextAndCdata) {
    auto doc = XmlDocument::parse(kConfig);
    ASSERT_TRUE(doc.ok()) << doc.message();
    const auto root = doc->root();
    EXPECT_EQ(xml::children(root, "story").size(), 2u);
    // Two domain, two story and one group element make five.
    EXPECT_EQ(xml::children(root).size(), 5u);  // the comment is not a child
    auto live = xml::childWithAttribute(root, "domain", "name", "live");
    ASSERT_TRUE(live);
    EXPECT_EQ(xml::attribute(live, "url"), "https://live.example/");
    EXPECT_EQ(xml::text(live), "a < b");
    // Plain text and CDATA are joined in order: "Hello " plus "& bye".
    EXPECT_EQ(xml::text(xml::childWithAttribute(root, "story", "id", "3").first_child()), "Hello & bye");
    EXPECT_EQ(xml::attribute(live, "missing", "fb"), "fb");
    // The quotes must be compared as plain characters. Pasted into a path query, this value would
    // turn the condition into one that is true for each domain.
    EXPECT_FALSE(xml::childWithAttribute(root, "domain", "name", "x' or '1'='1"));
    // The item sits inside group, so the search over direct children misses it while the
    // descendant search below finds it.
    EXPECT_FALSE(xml::childWithAttribute(root, "item", "id", "deep"));
    EXPECT_TRUE(xml::descendantWithAttribute(root, "item", "id", "deep"));
    // An empty element name matches elements of whatever name, so the attribute alone decides.
    EXPECT_EQ(xml::attribute(xml::descendantWithAttribute(root, "", "id", "7"), "id"), "7");
}

TEST(Xml, BadInputAndBadQueriesAreErrorValues) {
    // The last input has a declaration but no root element, which is an error too.
    for (const char* bad : {"", "<a>", "<a></b>", "just text", "<?xml version='1.0'?>"}) {
        const auto r = XmlDocument::parse(bad);
        ASSERT_FALSE(r.ok()) << bad;
        EXPECT_EQ(r.error().code, velmora::rt::Error::Code::Parse) << bad;
        EXPECT_FALSE(r.error().message.empty()) << bad;
    }
    auto doc = XmlDocument::parse("<a><b/></a>");
    ASSERT_TRUE(doc.ok()) << doc.message();
    // A malformed path gives an empty result, and the document still answers the valid query that
    // follows.
    EXPECT_TRUE(doc->select("//[").empty());
    EXPECT_TRUE(doc->select("1 + 1").empty());  // not a node set
    EXPECT_EQ(doc->select("//b").size(), 1u);
}

TEST(Xml, DeepDocumentsAreSearchedWithoutCrashing) {
    std::string text;
    // A search that recursed once per level would need 100000 stack frames here, so the walk has
    // to manage without deep recursion.
    for (int i = 0; i < 100000; ++i) text += "<a>";
    text += "<b id='x'/>";
    for (int i = 0; i < 100000; ++i) text += "</a>";
    auto doc = XmlDocument::parse(text);
    ASSERT_TRUE(doc.ok()) << doc.message();
    EXPECT_STREQ(xml::descendantWithAttribute(doc->root(), "b", "id", "x").name(), "b");
    EXPECT_EQ(doc->select("//b[@id='x']").size(), 1u);
}

TEST(Xml, DoctypeEntitiesAreNotExpanded) {
    auto doc = XmlDocument::parse(R"(<!DOCTYPE a [<!ENTITY e SYSTEM "file:///etc/passwd">]><a>&e;</a>)");
    // Refusing the document is as acceptable as parsing it. If it parses, the text must not hold
    // the contents of the file that the entity points to.
    if (doc.ok()) {
        EXPECT_EQ(xml::text(doc->root()).find("root:"), std::string::npos);
    }
}

}  // namespace

#include "data/XmlSupport.h"

#include <gtest/gtest.h>

#include <climits>

TEST(XmlSupport, WritesTheOneTextForm)
{
    juce::XmlElement root("Root");
    root.setAttribute("Version", 1);
    root.createNewChildElement("Name")->addTextElement("A & B");
    auto* empty = root.createNewChildElement("Child");
    for (int i = 0; i < 6; ++i)
        empty->setAttribute("AttributeNumber" + juce::String(i), "value" + juce::String(i));

    const auto text = data::xml::toDocumentText(root);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Root Version=\"1\">\r\n"));
    EXPECT_TRUE(text.contains("\r\n  <Name>A &amp; B</Name>\r\n"));
    EXPECT_TRUE(text.endsWith("</Root>\r\n"));
    // Long attribute lists continue on new lines; no bare LF anywhere.
    EXPECT_TRUE(text.contains("\r\n         AttributeNumber"));
    // With every CRLF removed, no LF may remain.
    EXPECT_EQ(text.replace("\r\n", "").indexOfChar('\n'), -1);

    auto back = data::xml::parseDocument(text);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isEquivalentTo(&root, false));
}

TEST(XmlSupport, RefusesHostileDocumentsBeforeParsing)
{
    juce::String deep;
    // One level deeper than maxNestingDepth must be refused.
    for (int i = 0; i < data::xml::maxNestingDepth + 1; ++i)
        deep << "<a>";
    for (int i = 0; i < data::xml::maxNestingDepth + 1; ++i)
        deep << "</a>";
    juce::String shallowEnough;
    // Exactly maxNestingDepth levels, with "<b>" inside attribute values, which must not count as
    // nesting.
    for (int i = 0; i < data::xml::maxNestingDepth; ++i)
        shallowEnough << "<a x=\"<b>\">";
    for (int i = 0; i < data::xml::maxNestingDepth; ++i)
        shallowEnough << "</a>";

    struct Case { juce::String text; bool parses; };
    const Case cases[] = {
        { "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;\">]><x>&b;</x>", false },
        { "<!doctype x><x/>", false },
        { deep, false },
        { shallowEnough, true },
        { "<x><!-- <a><a><a> --><y/><![CDATA[<<<]]></x>", true },
        { "<x><y></x>", false },
        { "", false },
        { "not xml at all", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::xml::parseDocument(c.text) != nullptr, c.parses) << c.text.substring(0, 60);
}

TEST(XmlSupport, MatchesChildNamesWithoutCaseAndTakesTheFirst)
{
    auto root = data::xml::parseDocument("<R><name> first </name><NAME>second</NAME></R>");
    ASSERT_NE(root, nullptr);
    // The first of the two matching children wins, with its surrounding spaces kept. A missing
    // child gives empty text.
    EXPECT_EQ(data::xml::childText(*root, "Name"), " first ");
    EXPECT_EQ(data::xml::childText(*root, "Missing"), "");
    EXPECT_EQ(data::xml::getChildIgnoreCase(*root, "nAmE"), root->getChildElement(0));
}

TEST(XmlSupport, AtoiRule)
{
    struct Case { const char* text; int value; };
    // Leading whitespace is skipped and an optional sign is read. Digits are read up to the first
    // non-digit, so "3.9" gives 3. No digits gives 0, and overflow clamps to INT_MAX or INT_MIN.
    const Case cases[] = {
        { "42", 42 }, { "  -17abc", -17 }, { "+8", 8 }, { "", 0 }, { "abc", 0 }, { "- 5", 0 },
        { "\t\n 12 34", 12 }, { "3.9", 3 }, { "2147483647", INT_MAX }, { "2147483648", INT_MAX },
        { "99999999999999999999999", INT_MAX }, { "-2147483648", INT_MIN }, { "-99999999999999999999", INT_MIN },
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::xml::atoiRule(c.text), c.value) << c.text;
}

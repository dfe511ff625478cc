#include "base/Utf8Text.h"
#include "data/XmlSupport.h"
#include "tests/support/IsolatedRun.h"

#include <gtest/gtest.h>

#include <string>

// Outside XML reaches the parser from files, the preferences, the preset index and the clipboard.
// Each document is parsed in a child process where a hang or a crash would show.
namespace
{
// Passes raw bytes with an explicit length, so cases can hold byte sequences that are not valid
// UTF-8.
std::unique_ptr<juce::XmlElement> parseBytes(const std::string& bytes)
{
    return data::xml::parseDocument(bytes.data(), bytes.size());
}

juce::String repeated(const char* text, int times)
{
    return juce::String::repeatedString(text, times);
}
} // namespace

TEST(HostileXml, ProcessingInstructionsAndStrayQuotesEndPromptly)
{
    struct Case
    {
        const char* what;
        juce::String text;
        juce::String parsedAs; // empty: refused
    };
    const Case cases[] = {
        { "instruction before text", "<r><?p?>x</r>", "<r>x</r>" },
        { "instruction between elements", "<r><a/><?p x?><b>t</b></r>", "<r><a/><b>t</b></r>" },
        { "comment before text", "<r><!-- c -->x</r>", "<r>x</r>" },
        { "stray quote, then deep nesting", "<r><a\"" + repeated("<b>", 200000), {} },
        { "deep nesting", repeated("<b>", 200000), {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto outcome = svtn_test::runIsolated(
            [&c] {
                const auto root = data::xml::parseDocument(c.text);
                if (root == nullptr)
                    return c.parsedAs.isEmpty() ? 0 : 1;
                juce::XmlElement::TextFormat oneLine;
                // Single line without a header, so the expected text in each case can be written
                // compactly.
                oneLine = oneLine.singleLine().withoutHeader();
                return root->toString(oneLine) == c.parsedAs ? 0 : 2;
            });
        EXPECT_TRUE(outcome.finished && outcome.result == 0) << outcome.describe();
    }
}

TEST(HostileXml, TextsSurviveOurWritingAndReadingExactly)
{
    juce::XmlElement root("Root");
    // The attribute holds a CR LF, a tab and a trailing space, all of which must come back
    // unchanged.
    root.setAttribute("Note", "line\r\nnext\tend ");
    const char* texts[] = { "   ", "\r\n", "\t", "a\r\nb", "a\rb\nc\r\n", " padded ", "x < y & z > \"w\" 'v'", "J\xc3\xa4hrlich \xe2\x82\xac" };
    for (const auto* text : texts)
        root.createNewChildElement("Comment")->addTextElement(juce::String::fromUTF8(text));
    // The empty element comes after the texts; only the first children, one per text, are compared
    // by index.
    root.createNewChildElement("Empty");

    const auto written = data::xml::toDocumentText(root);
    const auto back = data::xml::parseDocument(written);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getStringAttribute("Note"), root.getStringAttribute("Note"));
    for (int i = 0; i < (int) std::size(texts); ++i)
        EXPECT_EQ(back->getChildElement(i)->getAllSubText(), juce::String::fromUTF8(texts[i])) << i;
    EXPECT_EQ(data::xml::toDocumentText(*back), written) << "the layout between elements is not text";
}

TEST(HostileXml, TreesAreBoundedAndWellFormed)
{
    // nested(2) gives <n><n></n></n>.
    const auto nested = [](int depth) { return repeated("<n>", depth) + repeated("</n>", depth); };
    // attributes(2) gives <r a0="" a1=""/>.
    const auto attributes = [](int count) {
        juce::String text = "<r";
        for (int i = 0; i < count; ++i)
            text << " a" << i << "=\"\"";
        return text + "/>";
    };
    // The root's name and count - 1 more, each used twice.
    const auto names = [](int count) {
        // Besides the tag names the attribute name a also appears, so names(3) yields r, n1, n2
        // and a.
        juce::String text = "<r>";
        for (int i = 1; i < count; ++i)
            text << "<n" << i << " a=\"\"/><n" << i << "/>";
        return text + "</r>";
    };

    struct Case
    {
        const char* what;
        juce::String text;
        bool parses;
    };
    const Case cases[] = {
        { "as deep as allowed", nested(data::xml::maxNestingDepth), true },
        { "one level deeper", nested(data::xml::maxNestingDepth + 1), false },
        { "as many attributes as allowed", attributes((int) data::xml::maxAttributesPerElement), true },
        { "one attribute more", attributes((int) data::xml::maxAttributesPerElement + 1), false },
        { "as many nodes as allowed", "<r>" + repeated("<e/>", (int) data::xml::maxNodes - 1) + "</r>", true },
        { "one node more", "<r>" + repeated("<e/>", (int) data::xml::maxNodes) + "</r>", false },
        { "as many distinct names as allowed", names((int) data::xml::maxDistinctNames - 1), true },
        { "one distinct name more", names((int) data::xml::maxDistinctNames), false },
        { "a repeated attribute", "<r a=\"1\" a=\"2\"/>", false },
        { "two root elements", "<r/><s/>", false },
        { "a document type", "<!DOCTYPE r><r/>", false },
        { "entity declarations", "<!DOCTYPE r [<!ENTITY a \"aa\"><!ENTITY b \"&a;&a;\">]><r>&b;</r>", false },
        { "a byte order mark and a declaration",
          juce::String::fromUTF8("\xef\xbb\xbf<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>"), true },
        { "character data", "<r><![CDATA[<&>]]></r>", true },
        { "mismatched end tag", "<r><a></b></r>", false },
        { "text only", "text", false },
        // Names by the framework's rule, which takes fewer characters beyond ASCII than the parser.
        { "a tag holding a multiplication sign", juce::String::fromUTF8("<r\xc3\x97/>"), false },
        { "a child's tag holding a division sign", juce::String::fromUTF8("<r><a\xc3\xb7/></r>"), false },
        { "an attribute name holding a multiplication sign", juce::String::fromUTF8("<r a\xc3\x97=\"\"/>"), false },
        { "a tag beginning with a middle dot", juce::String::fromUTF8("<\xc2\xb7r/>"), false },
        { "names of letters beyond ASCII and a middle dot", juce::String::fromUTF8("<\xc3\xa4r\xc2\xb7 \xe9\x9f\xb3=\"\"/>"), true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::xml::parseDocument(c.text) != nullptr, c.parses) << c.what;

    // Character data, an escaped ampersand and a hexadecimal character reference are all joined
    // into one text.
    const auto cdata = data::xml::parseDocument("<r>a<![CDATA[<&>]]>b&amp;&#x20AC;</r>");
    ASSERT_NE(cdata, nullptr);
    EXPECT_EQ(cdata->getAllSubText(), juce::String::fromUTF8("a<&>b&\xe2\x82\xac"));
}

// Within one read, the documents' names count together: names a document shares with the read's
// earlier ones are free, new ones take from what is left, and a budget made inside another joins
// it. Outside a read, each document is counted alone.
TEST(HostileXml, TheNamesOfOneReadCountTogether)
{
    // An element named r with count children named from first on.
    const auto names = [](int first, int count) {
        juce::String text = "<r>";
        for (int i = first; i < first + count; ++i)
            text << "<n" << i << "/>";
        return text + "</r>";
    };
    const auto half = (int) data::xml::maxDistinctNames / 2;

    // Outside a read each parse has its own allowance, so two documents with disjoint names both
    // pass.
    EXPECT_NE(data::xml::parseDocument(names(0, half)), nullptr);
    EXPECT_NE(data::xml::parseDocument(names(half, half)), nullptr) << "two reads";
    {
        // Every parse inside this scope draws on one allowance.
        const data::xml::ReadNameBudget read;
        EXPECT_NE(data::xml::parseDocument(names(0, half)), nullptr);
        EXPECT_NE(data::xml::parseDocument(names(0, half)), nullptr) << "the same names again";
        {
            // A budget made inside another joins the outer one, so this document is judged against
            // the names the outer read already took.
            const data::xml::ReadNameBudget inner;
            EXPECT_EQ(data::xml::parseDocument(names(half, half)), nullptr) << "one name past the read's budget";
        }
        // The refused document added no names, so half - 1 of the same new names still fit, which
        // fills the budget.
        EXPECT_NE(data::xml::parseDocument(names(half, half - 1)), nullptr) << "the refused document took nothing";
        // r and n0 are already among the read's names, so this document needs nothing new.
        EXPECT_NE(data::xml::parseDocument(names(0, 1)), nullptr) << "names of the read are free";
        // n at 5 * half was never used, and no room is left for it.
        EXPECT_EQ(data::xml::parseDocument(names(5 * half, 1)), nullptr) << "the budget is spent";
    }
    // After the scope ends, counting is per document again, so names never seen before pass.
    EXPECT_NE(data::xml::parseDocument(names(3 * half, half)), nullptr) << "after the read";
}

// Text that is not UTF-8 is refused before anything walks it, wherever it sits.
TEST(HostileXml, TextThatIsNotUtf8IsRefused)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        { "ASCII", "<r>x</r>", true },
        { "two, three and four byte sequences", "<r>\xc3\xa4\xe2\x82\xac\xf0\x9f\x8e\xb9</r>", true },
        { "ends inside a sequence", "<r/>\xe2\x82", false },
        { "text ends inside a sequence", "<r>\xe2\x82</r>", false },
        { "lead byte before a plain character", "<r>\xc3x</r>", false },
        { "continuation byte alone", "<r>\x80</r>", false },
        { "overlong '<'", "<r>\xc0\xbc</r>", false },
        { "overlong three bytes", "<r>\xe0\x80\xaf</r>", false },
        { "surrogate", "<r>\xed\xa0\x80</r>", false },
        { "beyond U+10FFFF", "<r>\xf4\x90\x80\x80</r>", false },
        { "five byte lead", "<r>\xf8\x88\x80\x80\x80</r>", false },
        { "in a name", "<r\xff/>", false },
        { "in an attribute", "<r a=\"\xc3\"/>", false },
        { "character reference to a surrogate", "<r>&#xD800;</r>", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseBytes(c.bytes) != nullptr, c.valid) << c.what;

    // Bytes after a zero byte are not part of the text.
    EXPECT_NE(parseBytes(std::string("<r/>\0\xff", 6)), nullptr);
    juce::String text = "unchanged";
    // A failed decode must not leave a partial result in its output string.
    EXPECT_FALSE(data::utf8::decode("\xe2\x82", 2, text));
    EXPECT_EQ(text, "unchanged");
}

// The framework pools every tag and attribute name process-wide, at a cost that grows with the
// names already pooled: a document of many distinct names must be refused before it gets there.
// Each would otherwise pass every other bound.
TEST(HostileXml, ManyDistinctNamesAreRefusedPromptly)
{
    // The element document has 100000 distinct tags n0 to n99999 under r; the attribute document
    // spreads 100000 distinct attribute names over 500 elements of 200 each.
    constexpr int count = 100000;
    std::string elements = "<r>", attributes = "<r>";
    for (int i = 0; i < count; ++i)
        elements += "<n" + std::to_string(i) + "/>";
    for (int e = 0; e < count / 200; ++e)
    {
        attributes += "<e";
        for (int a = 0; a < 200; ++a)
            attributes += " a" + std::to_string(e * 200 + a) + "=\"\"";
        attributes += "/>";
    }
    const std::pair<const char*, std::string> cases[] = { { "element names", elements + "</r>" },
                                                          { "attribute names", attributes + "</r>" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        // The child returns 0 when the parser refused the document and 1 when it accepted it.
        const auto outcome = svtn_test::runIsolated([&c] { return parseBytes(c.second) == nullptr ? 0 : 1; });
        EXPECT_TRUE(outcome.finished && outcome.result == 0) << outcome.describe();
    }
}

#include "data/XmlSupport.h"
#include "fuzz/FuzzTargets.h"

// Outside XML. What parses must survive our own writing: the written text parses again and
// writes the same bytes.
int fuzz::xmlDocument(const uint8_t* data, size_t size)
{
    const auto root = data::xml::parseDocument(data, size);
    if (root == nullptr)
        return 0;
    const auto written = data::xml::toDocumentText(*root);
    const auto again = data::xml::parseDocument(written);
    require(again != nullptr, "our own writing of a parsed document does not parse");
    require(data::xml::toDocumentText(*again) == written, "a parsed document does not write back the same");
    return 0;
}

/*
 * Wraps a font file held in memory as a framework typeface. FreeType opens it once, and each glyph
 * is loaded on first request. The glyph's outline is turned into a path scaled to a height of 1,
 * then registered with its advance and with its kerning against every mapped character. If
 * FreeType or the face fails to open, the typeface stays empty and every glyph request returns
 * false.
 */
#include "ui/window/EmbeddedTypeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace ui
{
namespace
{
FT_Face asFace(void* face)
{
    return static_cast<FT_Face>(face);
}

// The outline in the framework's units: a height of 1 from descender to ascender, y downwards.
bool appendOutline(juce::Path& shape, const FT_Outline& outline, float scale)
{
    const auto point = [&outline, scale](int index) {
        return juce::Point<float>(scale * (float) outline.points[index].x, -scale * (float) outline.points[index].y);
    };
    const auto tag = [&outline](int index) { return FT_CURVE_TAG(outline.tags[index]); };

    for (int contour = 0; contour < outline.n_contours; ++contour)
    {
        // contours holds the index of each contour's last point, so each contour starts one past
        // the previous one's end.
        const int first = contour == 0 ? 0 : outline.contours[contour - 1] + 1;
        const int last = outline.contours[contour];

        for (int p = first; p <= last; ++p)
        {
            const auto here = point(p);
            if (p == first)
            {
                // A contour that starts off the curve starts between its last and first points.
                auto start = here;
                // If the last point is on the curve, the contour starts there; if it is off the
                // curve too, the start is the midpoint of the two.
                if (tag(p) == FT_CURVE_TAG_CONIC)
                {
                    start = point(last);
                    if (tag(last) != FT_CURVE_TAG_ON)
                        start = (here + start) * 0.5f;
                }
                shape.startNewSubPath(start);
            }

            if (tag(p) == FT_CURVE_TAG_ON)
            {
                if (p != first)
                    shape.lineTo(here);
            }
            else if (tag(p) == FT_CURVE_TAG_CONIC)
            {
                const int next = p == last ? first : p + 1;
                auto end = point(next);
                // Two conic controls in a row imply an on-curve point halfway between them;
                // otherwise the next point is the end and is consumed.
                if (tag(next) == FT_CURVE_TAG_CONIC)
                    end = (here + end) * 0.5f;
                else
                    ++p;
                shape.quadraticTo(here, end);
            }
            else if (tag(p) == FT_CURVE_TAG_CUBIC)
            {
                const int control = p + 1;
                const int end = p == last - 1 ? first : p + 2;
                // A cubic needs two control points and then an on-curve end, wrapping to the first
                // point when the controls close the contour; anything else rejects the whole
                // glyph.
                if (p >= last || tag(control) != FT_CURVE_TAG_CUBIC || tag(end) != FT_CURVE_TAG_ON)
                    return false;
                shape.cubicTo(here, point(control), point(end));
                p += 2;
            }
        }
        shape.closeSubPath();
    }
    return true;
}
} // namespace

EmbeddedTypeface::EmbeddedTypeface(const void* data, size_t size)
{
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft) != 0)
        return;
    library = ft;

    FT_Face opened = nullptr;
    if (FT_New_Memory_Face(ft, static_cast<const FT_Byte*>(data), (FT_Long) size, 0, &opened) != 0)
        return;
    // Without a Unicode map, the first map present is used, so character codes are looked up in
    // that map's encoding.
    if (FT_Select_Charmap(opened, FT_ENCODING_UNICODE) != 0 && opened->num_charmaps > 0)
        FT_Set_Charmap(opened, opened->charmaps[0]);
    face = opened;

    // Gives the ascent as a share of the full height: an ascender of 800 and a descender of -200
    // give 0.8.
    setCharacteristics(opened->family_name, opened->style_name,
                       (float) opened->ascender / (float) (opened->ascender - opened->descender), L' ');
}

EmbeddedTypeface::~EmbeddedTypeface()
{
    if (face != nullptr)
        FT_Done_Face(asFace(face));
    if (library != nullptr)
        FT_Done_FreeType(static_cast<FT_Library>(library));
}

bool EmbeddedTypeface::loadGlyphIfPossible(juce::juce_wchar character)
{
    if (face == nullptr)
        return false;
    auto* ft = asFace(face);
    const auto glyphIndex = FT_Get_Char_Index(ft, (FT_ULong) character);
    // Unscaled, unhinted loading returns the outline in font units, which the scale below divides
    // by the full height.
    if (FT_Load_Glyph(ft, glyphIndex, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING) != 0
        || ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;

    const float scale = 1.0f / (float) (ft->ascender - ft->descender);
    juce::Path shape;
    if (! appendOutline(shape, ft->glyph->outline, scale))
        return false;

    addGlyph(character, shape, (float) ft->glyph->metrics.horiAdvance * scale);
    if (FT_HAS_KERNING(ft))
        addKerning(glyphIndex, character);
    return true;
}

void EmbeddedTypeface::addKerning(unsigned int glyphIndex, juce::juce_wchar character)
{
    // Every pair that starts with this character, as the framework records them.
    auto* ft = asFace(face);
    const float height = (float) (ft->ascender - ft->descender);
    FT_UInt rightGlyph = 0;
    // Walks every character the charmap holds, stopping when FreeType reports glyph 0, so an empty
    // map adds no pairs.
    for (auto rightCharacter = FT_Get_First_Char(ft, &rightGlyph); rightGlyph != 0;
         rightCharacter = FT_Get_Next_Char(ft, rightCharacter, &rightGlyph))
    {
        FT_Vector kerning;
        if (FT_Get_Kerning(ft, glyphIndex, rightGlyph, FT_KERNING_UNSCALED, &kerning) == 0 && kerning.x != 0)
            addKerningPair(character, (juce::juce_wchar) rightCharacter, (float) kerning.x / height);
    }
}
} // namespace ui

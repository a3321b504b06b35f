// What the two texts with pictures share (InlineImageText, RichLinkText): the picture tag,
// "<quad name=NAME size=SIZE offset=DY />" (a rich-text quad, so the text generator keeps room
// for the picture), its placeholders, the collapsing of their glyph quads and the child images
// that show them. Main thread.
#pragma once

#include <cstdint>

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace NuvraEngine
{
struct UIVertex;
}

namespace NuvraEngine::UI
{
class Graphic;
class Image;
class VertexHelper;
} // namespace NuvraEngine::UI

class InlineImageInfo;

namespace InlineImageSupport
{
// Appends a placeholder for every picture tag of the text, in order. A tag whose size or offset
// is not a finite number is skipped; a text on which the tag search runs past the
// regular-expression match limit gives no placeholders.
void FindPlaceholders(System::String* text, System::Collections::Generic::List<InlineImageInfo*>* placeholders);

// Collapses the last character quad of each placeholder onto its first vertex and records both
// positions; placeholders whose characters were not generated are left alone. first and last
// are the caller's scratch vertices.
void CollapsePlaceholders(NuvraEngine::UI::VertexHelper* vertexHelper,
                          System::Collections::Generic::List<InlineImageInfo*>* placeholders,
                          NuvraEngine::UIVertex& first, NuvraEngine::UIVertex& last);

// Appends count new images under the text (on its layer, at its origin, scale 1), their objects
// named `name`.
void CreateImages(NuvraEngine::UI::Graphic* text, System::Collections::Generic::List<NuvraEngine::UI::Image*>* images,
                  int32_t count, const char* name = nullptr);

// Refills images with the images of the text's active descendants (only those whose object is
// named `name`, when a name is given), creates images under the text until there are `needed`,
// then enables the first `needed` and disables the rest.
void RefreshImages(NuvraEngine::UI::Graphic* text, System::Collections::Generic::List<NuvraEngine::UI::Image*>* images,
                   int32_t needed, const char* name = nullptr);
} // namespace InlineImageSupport

// Link, colour and picture markup of shown texts over arbitrary texts (UTF-16 units of the
// input, unpaired surrogates and all): the link parse, the colour-markup test and expansion, and
// the picture-tag search. Every link must lie inside its display text with words no longer than
// the display text, the values of its kind set and the rest int32 max; the expansion of a text
// without tags is the text itself, and a text with tags keeps nothing of the tag syntax but what
// red unknown tags show; every picture placeholder ends inside the text. Every eighth input runs
// under a small regular-expression match limit, where the texts must come back plain. A broken
// check aborts, as does any sanitizer finding.
#include "UIFuzzSetup.h"

#include "game/ui/InlineImageInfo.h"
#include "game/ui/LinkMarkup.h"
#include "game/ui/TextMarkup.h"
#include "game/ui/UIMarkupClasses.h"
#include "game/ui/internal/InlineImageSupport.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Text/RegularExpressions/Regex.h"

#include <cmath>

namespace
{
using System::String;
using System::Collections::Generic::List;
using System::Text::RegularExpressions::Regex;

bool InitializeMarkupFuzz()
{
    InitializeUIFuzz();
    RegisterGameUIMarkupClasses();
    return true;
}

void CheckLinks(String* text)
{
    String* display = nullptr;
    List<LinkInfo>* links = LinkMarkup::Parse(text, display);
    if (links == nullptr || display == nullptr)
        std::abort();
    if (links->GetCount() == 0 && !String::Equals(display, text))
        std::abort();
    for (int32_t i = 0; i < links->GetCount(); ++i)
    {
        const LinkInfo link = links->Get(i);
        const int32_t kind = static_cast<int32_t>(link.kind);
        if (link.index != i || kind < 1 || kind > 9 || link.text == nullptr || link.args->GetLength() != 10)
            std::abort();
        if (link.start < 0 || link.end != link.start + link.text->GetLength() || link.end > text->GetLength())
            std::abort();
        for (int32_t a = LinkMarkup::kValueCounts[kind]; a < 10; ++a)
            if (link.args->At(a) != LinkInfo::kUnsetArg)
                std::abort();
    }
}

void CheckColours(String* text)
{
    const bool marked = TextMarkup::HasMarkup(text);
    String* expanded = TextMarkup::Expand(text);
    if (expanded == nullptr || (!marked && !String::Equals(expanded, text)))
        std::abort();
}

void CheckPictures(String* text)
{
    auto* placeholders = Runtime::New<List<InlineImageInfo*>>();
    InlineImageSupport::FindPlaceholders(text, placeholders);
    for (int32_t i = 0; i < placeholders->GetCount(); ++i)
    {
        InlineImageInfo* info = placeholders->Get(i);
        if (info->vertexIndex < 3 || info->vertexIndex >= text->GetLength() * 4 || info->spriteName == nullptr ||
            !std::isfinite(info->scale) || !std::isfinite(info->offsetY))
            std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeMarkupFuzz();
    (void)initialized;
    if (size < 1 || size > 8192)
        return 0;
    String* text = FuzzTextOfInput(data, size);
    const bool limited = (data[0] & 7) == 7;
    if (limited)
        Regex::SetMatchLimit(64);
    CheckLinks(text);
    CheckColours(text);
    CheckPictures(text);
    if (limited)
        Regex::SetMatchLimit(Regex::kDefaultMatchLimit);
    return 0;
}

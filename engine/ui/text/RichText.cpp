/*
 * Finds format tags with a hand-written scanner. ParseRichTextTags tries ParseTagName at each "<",
 * reads a value or quad attributes when the tag is an opening one, and appends a record in text
 * order. The helpers share a cursor passed by reference: the name parsers leave it untouched on
 * failure and just after the name on success, which is where ParseTagValue expects its "=".
 * TagsAreBalanced judges the list at the end.
 */
#include "engine/ui/text/RichText.h"

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace TextRenderingPrivate
{
const char* const kRichTextTagNames[10] = {"b", "i", "color", "size", "material", "quad", "x", "y", "width", "height"};

namespace
{
// The order must match kRichTextTagNames, since the parsers return indexes into that table; the
// first six also index kTagFlags.
enum TagIndex
{
    kTagB = 0,
    kTagI,
    kTagColor,
    kTagSize,
    kTagMaterial,
    kTagQuad,
    kTagX,
    kTagY,
    kTagWidth,
    kTagHeight,
};

char LowerAscii(uint16_t c)
{
    char ch = char(c & 0xFF);
    return (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch;
}

// Compares a prefix only, ignoring ASCII case in the text: "bold" also spells "b", so callers must
// test the character that follows. `name` itself must be lower case.
bool SpellsName(const uint16_t* text, int32_t length, int32_t pos, const char* name)
{
    const int32_t n = int32_t(strlen(name));
    if (pos + n > length)
        return false;
    for (int32_t k = 0; k < n; ++k)
        if (LowerAscii(text[pos + k]) != name[k])
            return false;
    return true;
}

// Only the space counts; a tab does not end a value.
bool IsBlank(uint16_t c)
{
    return c == ' ';
}

// Created on first use and then kept, so that numbers use "." as the decimal point whatever locale
// the program sets.
locale_t CLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}
} // namespace

int32_t ParseTagName(const uint16_t* text, int32_t length, int32_t& pos, bool& closing)
{
    int32_t p = pos;
    closing = p < length && text[p] == '/';
    if (closing)
        ++p;
    for (int32_t tag = 0; tag < 10; ++tag)
    {
        const char* name = kRichTextTagNames[tag];
        if (!SpellsName(text, length, p, name))
            continue;
        const int32_t after = p + int32_t(strlen(name));
        // A name needs a following character to count, so "<b" at the end of the text is no tag.
        if (after >= length)
            continue;
        const uint16_t next = text[after];
        // Closing tags take no value, and only quad may be followed by a space, because its
        // attributes come next.
        if ((next == '=' && !closing) || next == '>' || (tag == kTagQuad && IsBlank(next)))
        {
            pos = after;
            return tag;
        }
    }
    return -1;
}

int32_t ParseAttributeName(const uint16_t* text, int32_t length, int32_t& pos)
{
    for (int32_t tag = 0; tag < 10; ++tag)
    {
        const char* name = kRichTextTagNames[tag];
        if (!SpellsName(text, length, pos, name))
            continue;
        const int32_t after = pos + int32_t(strlen(name));
        if (after < length && text[after] == '=')
        {
            pos = after;
            return tag;
        }
    }
    return -1;
}

std::string ParseTagValue(const uint16_t* text, int32_t length, int32_t& pos, bool stopAtBlanks)
{
    std::string value;
    // Without "=" the value is empty and `pos` stays, as in "<color>".
    if (pos >= length || text[pos] != '=')
        return value;
    ++pos;
    while (pos < length && text[pos] != '>' && !(stopAtBlanks && IsBlank(text[pos])))
        value.push_back(char(text[pos++] & 0xFF));
    // Three is the least size that leaves something between the quotes; an empty pair stays as it
    // is.
    if (value.size() >= 3 && value.front() == value.back() && (value.front() == '\'' || value.front() == '"'))
        value = value.substr(1, value.size() - 2);
    return value;
}

int32_t ParseTagInteger(const std::string& value)
{
    errno = 0;
    // strtoll stops at the first non-digit, so "12px" gives 12. It saturates on its own overflow,
    // so the clamps below also cover longer numbers.
    const long long parsed = strtoll(value.c_str(), nullptr, 10);
    if (parsed > INT32_MAX)
        return INT32_MAX;
    if (parsed < INT32_MIN)
        return INT32_MIN;
    return int32_t(parsed);
}

bool ParseTagFloat(const std::string& value, float& out)
{
    const char* begin = value.c_str();
    char* end = nullptr;
    const float parsed = strtof_l(begin, &end, CLocale());
    // `end` stays at `begin` when nothing was converted. Text after a number is accepted, so
    // "1.5x" gives 1.5.
    if (end == begin)
        return false;
    out = parsed;
    return true;
}

void ParseQuadAttributes(const uint16_t* text, int32_t length, int32_t& pos, TextFormatChange& record)
{
    while (pos < length && text[pos] != '>')
    {
        int32_t at = pos;
        const int32_t attribute = ParseAttributeName(text, length, at);
        // Unknown characters are skipped one at a time. A recognised name leaves `pos` on its "=",
        // which ParseTagValue steps over, so the loop always advances.
        if (attribute < 0)
        {
            ++pos;
            continue;
        }
        pos = at;
        const std::string value = ParseTagValue(text, length, pos, true);
        switch (attribute)
        {
        case kTagColor:
            ParseColorString(value.c_str(), record.color);
            record.flags |= kFormatColor;
            break;
        case kTagSize:
            record.size = ParseTagInteger(value);
            record.flags |= kFormatSize;
            break;
        case kTagMaterial:
            record.material = ParseTagInteger(value);
            record.flags |= kFormatMaterial;
            break;
        case kTagX:
            // A value without a number leaves the field as it was: unless set earlier, 0 for x and
            // y, 1 for width and height.
            ParseTagFloat(value, record.quadX);
            break;
        case kTagY:
            ParseTagFloat(value, record.quadY);
            break;
        case kTagWidth:
            ParseTagFloat(value, record.quadWidth);
            break;
        case kTagHeight:
            ParseTagFloat(value, record.quadHeight);
            break;
        // The names b, i and quad are in the table too; their values are read and dropped.
        default:
            break;
        }
    }
}

bool TagsAreBalanced(const std::vector<TextFormatChange>& changes)
{
    std::vector<int32_t> stack;
    for (const TextFormatChange& change : changes)
    {
        if ((change.flags & kFormatClosing) == 0)
        {
            stack.push_back(change.flags);
            continue;
        }
        // A closer must match the innermost open tag exactly: "<b><i></b></i>" fails at "</b>",
        // where the stack top is 2 and the closer's kind is 1.
        if (stack.empty() || stack.back() != (change.flags & ~kFormatClosing))
            return false;
        stack.pop_back();
    }
    return stack.empty();
}

void ParseRichTextTags(const uint16_t* text, int32_t length, std::vector<TextFormatChange>& changes)
{
    changes.clear();
    int32_t i = 0;
    while (i < length)
    {
        if (text[i] != '<' || i + 1 >= length)
        {
            ++i;
            continue;
        }
        int32_t pos = i + 1;
        bool closing = false;
        const int32_t tag = ParseTagName(text, length, pos, closing);
        if (tag < 0)
        {
            // Only the "<" is passed over, so "<<b>" still finds the tag at the second one.
            ++i;
            continue;
        }
        TextFormatChange record;
        record.start = i;
        static const int32_t kTagFlags[6] = {kFormatBold, kFormatItalic, kFormatColor,
                                              kFormatSize, kFormatMaterial, kFormatQuad};
        // Attribute names used as tags, such as "<x>", get the closing flag alone. No open tag has
        // flags of 0, so the balance check then rejects the whole list. The test also keeps the
        // index inside kTagFlags.
        if (tag >= kTagX)
            record.flags = kFormatClosing;
        else
            record.flags = kTagFlags[tag] | (closing ? kFormatClosing : 0);
        if (!closing)
        {
            switch (tag)
            {
            case kTagColor:
                ParseColorString(ParseTagValue(text, length, pos, false).c_str(), record.color);
                break;
            case kTagSize:
                record.size = ParseTagInteger(ParseTagValue(text, length, pos, false));
                break;
            case kTagMaterial:
                record.material = ParseTagInteger(ParseTagValue(text, length, pos, false));
                break;
            case kTagQuad:
                ParseQuadAttributes(text, length, pos, record);
                break;
            default:
                break;
            }
        }
        // The record ends at the character where reading stopped, inclusive; never past the text.
        const int32_t last = pos < length ? pos : length - 1;
        // For "ab<size=20>", `i` is 2 and `pos` stops on the ">" at 10, giving length 9.
        record.length = last - i + 1;
        changes.push_back(record);
        if (!closing && tag == kTagQuad)
        {
            // A quad is closed here at once. Copying the record keeps the attribute flags equal,
            // as in 40 for a quad with a size. A written "</quad>" finds nothing left to close and
            // so empties the list.
            TextFormatChange closer = record;
            closer.flags |= kFormatClosing;
            closer.length = 0;
            changes.push_back(closer);
        }
        i = last + 1;
    }
    if (!TagsAreBalanced(changes))
        changes.clear();
}
} // namespace TextRenderingPrivate

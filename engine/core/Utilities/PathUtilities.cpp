/*
 * Joins, splits and normalises paths purely as text. The small functions each search for the last
 * "." or "/" and return a new string, while ResolvePath builds on ConvertToUnixPath, which builds
 * on ConvertBackslashes. Foreign prefixes must be gone before "/" runs are collapsed, because a
 * leading "//" is what marks them.
 */
#include "engine/core/Utilities/PathUtilities.h"

#include "engine/core/Utilities/internal/ToLowerASCII.h"

#include <cstring>
#include <vector>

namespace
{
bool EqualIgnoringASCIICase(std::string_view a, std::string_view b)
{
    // Equal lengths let one index serve both texts in the loop below.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (ToLowerASCII(static_cast<unsigned char>(a[i])) != ToLowerASCII(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// From `start`, passes up to `count` "/" characters: the first one at or after the start, then
// each next one. Returns the position just past the last "/" passed, or the start when there is
// none to pass.
size_t SkipSeparators(const std::string& text, size_t start, int count)
{
    if (start >= text.size())
        return start;
    size_t found = text.find('/', start);
    if (found == std::string::npos || count == 0)
        return start;
    size_t position = start;
    for (int i = 0; i < count; ++i)
    {
        position = found + 1;
        // The last "/" passed ends the text, so there is nothing further to search.
        if (position == text.size())
            break;
        found = text.find('/', position);
        if (found == std::string::npos)
            break;
    }
    return position;
}

// Erases the characters before the last "/" passed, so the path keeps that "/".
void EraseBeforeLastSeparator(std::string& text, size_t skipped)
{
    // Needs `skipped` to be at least 1; the callers start at 3 or later. When no "/" was passed,
    // `skipped` is the start itself: "//server" gives 3, two characters go and "server" is left.
    text.erase(0, skipped - 1);
}
} // namespace

std::string AppendPathName(std::string_view a, std::string_view b)
{
    if (a.empty())
        return std::string(b);
    if (b.empty())
        return std::string(a);

    std::string result(a);
    const bool aHasSlash = a.back() == '/';
    const bool bHasSlash = b.front() == '/';
    if (aHasSlash && bHasSlash)
        result.append(b.substr(1));
    else
    {
        if (!aHasSlash && !bHasSlash)
            result.push_back('/');
        result.append(b);
    }
    return result;
}

std::string AppendPathNameExtension(std::string_view path, std::string_view extension)
{
    std::string result(path);
    if (extension.empty())
        return result;
    result.push_back('.');
    result.append(extension);
    return result;
}

std::string GetPathNameExtension(std::string_view path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return std::string();
    // A dot in a folder name is no extension: in "a.b/c" the dot is at 1 and the slash at 3, so
    // the result is empty.
    const size_t slash = path.rfind('/');
    if (slash != std::string_view::npos && slash > dot)
        return std::string();
    return std::string(path.substr(dot + 1));
}

std::string DeletePathNameExtension(std::string_view path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string_view::npos)
        return std::string(path);
    // The same test as in GetPathNameExtension, so both functions agree on which paths have an
    // extension.
    const size_t slash = path.rfind('/');
    if (slash != std::string_view::npos && slash > dot)
        return std::string(path);
    return std::string(path.substr(0, dot));
}

std::string GetLastPathNameComponent(std::string_view path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return std::string(path);
    return std::string(path.substr(slash + 1));
}

std::string DeleteLastPathNameComponent(std::string_view path)
{
    // Trailing "/" characters go first, otherwise the last component of "a/b/" would be taken as
    // empty.
    const size_t lastKept = path.find_last_not_of('/');
    if (lastKept == std::string_view::npos)
        return std::string();
    path = path.substr(0, lastKept + 1);

    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return std::string();
    // Searching backwards from the slash passes a whole run of them: in "a/b//c" the slash is at
    // 4, the search stops at 2 and "a/b" remains. For "/a" it finds nothing, which means the
    // parent is the root.
    const size_t parentEnd = path.find_last_not_of('/', slash);
    if (parentEnd == std::string_view::npos)
        return std::string("/");
    return std::string(path.substr(0, parentEnd + 1));
}

std::string RemoveSingleLeadingSlash(std::string_view path)
{
    if (path.size() > 1 && path[0] == '/' && path[1] != '/')
        return std::string(path.substr(1));
    return std::string(path);
}

void ConvertBackslashes(std::string& text)
{
    for (char& c : text)
    {
        if (c == '\\')
            c = '/';
    }
}

const char* SkipPathPrefix(const char* path, const char* prefix, size_t prefixLength, bool anchored)
{
    // The path must end with a zero, while the prefix needs none because its length is given. The
    // result points into `path`, so it lives no longer than that text.
    const std::string_view text(path);
    const std::string_view wanted(prefix, prefixLength);
    size_t position = 0;
    if (anchored)
    {
        // substr stops at the end of the text, so a path shorter than the prefix simply compares
        // unequal.
        if (text.substr(0, wanted.size()) == wanted)
            position = wanted.size();
    }
    else
    {
        const size_t found = text.find(wanted);
        if (found != std::string_view::npos)
            position = found + wanted.size();
    }
    while (position < text.size() && text[position] == '/')
        ++position;
    return path + position;
}

bool IsPathUnderDirectory(std::string_view path, std::string_view directory)
{
    if (path.size() < directory.size())
        return false;
    if (!EqualIgnoringASCIICase(path.substr(0, directory.size()), directory))
        return false;
    // The first two tests keep the index and back() within bounds. The boundary test is what tells
    // siblings apart: "/database" starts with "/data", but its next character is "b", so it is not
    // under it.
    return path.size() == directory.size() || directory.empty() || path[directory.size()] == '/' ||
           directory.back() == '/';
}

std::string ConvertToUnixPath(std::string_view path)
{
    std::string result(path);
    ConvertBackslashes(result);

    // The "//?/" and "//./" forms also begin with "//", so they are handled before the plain
    // server form, which would otherwise take "?" or "." for a server name.
    if (result.compare(0, 4, "//?/") == 0)
    {
        const bool hasColon = result.find(':', 4) != std::string::npos;
        const bool isUNC = result.compare(4, 4, "UNC/") == 0;
        // The search starts one character into the name to be removed: after "//?/UNC/" (8
        // characters) or "//?/" (4). A drive form has one "/" to pass, a server form two, after
        // the server and after the share. For "//?/C:/dir" the "/" at 6 is passed, 7 is returned
        // and "/dir" remains.
        EraseBeforeLastSeparator(result, SkipSeparators(result, isUNC ? 9 : 5, hasColon ? 1 : 2));
    }
    if (result.compare(0, 4, "//./") == 0)
        EraseBeforeLastSeparator(result, SkipSeparators(result, 5, 1));
    if (result.compare(0, 2, "//") == 0)
        EraseBeforeLastSeparator(result, SkipSeparators(result, 3, 2));

    // Runs last, so it also removes a drive such as "C:" that the prefix steps left behind.
    const size_t colon = result.find(':');
    if (colon != std::string::npos)
        result.erase(0, colon + 1);
    return result;
}

std::string ResolvePath(std::string_view path, bool relative)
{
    const std::string converted = ConvertToUnixPath(path);

    std::string collapsed;
    collapsed.reserve(converted.size());
    for (const char c : converted)
    {
        // Only the first "/" of a run is kept, so the checks of the first and last character below
        // see single separators.
        if (c == '/' && !collapsed.empty() && collapsed.back() == '/')
            continue;
        collapsed.push_back(c);
    }
    if (collapsed.empty())
        return collapsed;

    const bool startsWithSlash = collapsed.front() == '/';
    const bool endsWithSlash = collapsed.back() == '/';

    // The components are views into `collapsed`, which must stay unchanged until the result is
    // built.
    std::vector<std::string_view> components;
    const std::string_view text(collapsed);
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('/', start);
        if (end == std::string_view::npos)
            end = text.size();
        // A leading "/" gives an empty piece, which is left out; whether it was there is
        // remembered in startsWithSlash.
        if (end > start)
            components.push_back(text.substr(start, end - start));
        start = end + 1;
    }

    size_t i = 0;
    while (i < components.size())
    {
        const std::string_view component = components[i];
        if (component == ".")
        {
            // The index stays, because the next component has moved into this place.
            components.erase(components.begin() + i);
        }
        else if (component == "..")
        {
            if (i == 0)
            {
                if (relative)
                    components.erase(components.begin());
                else
                    ++i;
            }
            else
            {
                // Removes the pair and steps back to whatever followed it: for a, b, "..", c the
                // index goes from 2 to 1, where c now stands.
                components.erase(components.begin() + (i - 1), components.begin() + (i + 1));
                --i;
            }
        }
        else
        {
            ++i;
        }
    }

    std::string result;
    if (components.empty())
        return result;
    if (startsWithSlash && !relative)
        result.push_back('/');
    for (const std::string_view component : components)
    {
        result.append(component);
        result.push_back('/');
    }
    // Each component was followed by a "/", so the last one is taken off unless the input ended
    // with it. The list is not empty here, so there is a character to remove.
    if (!endsWithSlash)
        result.pop_back();
    return result;
}

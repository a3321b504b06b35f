/*
 * Keeps diagnostics in a set whose `operator<` decides both the order and what counts as a
 * duplicate. `HasErrors` depends on that order, as it looks at the first entry only.
 */
#include "engine/gfx/shaders/DiagnosticList.h"

#include <cstring>

namespace Marliq
{
namespace
{
// Byte-wise comparison that, unlike strcmp, does not stop at an embedded NUL.
int CompareBytes(const std::string& a, const std::string& b)
{
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    const int c = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
    if (c != 0)
        return c;
    // With equal common bytes the shorter string sorts first: "ab" before "abc".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
} // namespace

bool Diagnostic::operator<(const Diagnostic& other) const
{
    if (isWarning != other.isWarning)
        return !isWarning;
    if (const int c = CompareBytes(file, other.file); c != 0)
        return c < 0;
    if (line != other.line)
        return line < other.line;
    if (platform != other.platform)
        return platform < other.platform;
    // `details` and `keep` take no part, so entries differing only in those are duplicates.
    return CompareBytes(message, other.message) < 0;
}

void DiagnosticList::AddDiagnostic(DiagnosticList& list, const std::string& message, int32_t line, bool isWarning,
                                   bool keep)
{
    Diagnostic entry;
    entry.message = message;
    entry.line = line;
    entry.isWarning = isWarning;
    entry.keep = keep;
    // On a duplicate the entry already present stays as it is, including its `keep` flag, even
    // when the new one asks to be kept.
    list.m_Entries.insert(std::move(entry));
}

void DiagnosticList::ClearUnkept(DiagnosticList& list)
{
    for (auto it = list.m_Entries.begin(); it != list.m_Entries.end();)
    {
        if (it->keep)
            ++it;
        else
            it = list.m_Entries.erase(it);
    }
}

bool DiagnosticList::HasErrors(const DiagnosticList& list)
{
    // Errors sort first.
    return !list.m_Entries.empty() && !list.m_Entries.begin()->isWarning;
}
} // namespace Marliq

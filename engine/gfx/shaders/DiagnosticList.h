// `Marliq::DiagnosticList`: the ordered errors and warnings of one shader's parse and build. The
// entries are kept sorted (errors before warnings, then by file, line, platform and message) and
// an entry equal under that order to one already present is dropped. The list belongs to the
// caller of the build; the lexer and the grammar reach it through the parse globals. Main thread.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace Marliq
{
struct Diagnostic
{
    std::string message;
    std::string details;
    std::string file;
    int32_t platform = -1;
    int32_t line = 0;
    bool isWarning = false;
    bool keep = false;

    bool operator<(const Diagnostic& other) const;
};

class DiagnosticList
{
public:
    using Entries = std::set<Diagnostic>;

    // Adds (message, line, kind) with empty details and file and platform -1, unless an equal
    // entry is present.
    static void AddDiagnostic(DiagnosticList& list, const std::string& message, int32_t line, bool isWarning,
                              bool keep);
    // Removes every entry whose keep flag is false.
    static void ClearUnkept(DiagnosticList& list);
    static bool HasErrors(const DiagnosticList& list);

    const Entries& GetEntries() const { return m_Entries; }
    size_t Size() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }

private:
    Entries m_Entries;
};
} // namespace Marliq

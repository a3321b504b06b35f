#include "platform/runtime/System/Text/RegularExpressions/Regex.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <mutex>
#include <string>
#include <unordered_map>

namespace System::Text::RegularExpressions
{
namespace
{
PCRE2_SPTR16 RegexUnits(const String* text)
{
    return reinterpret_cast<PCRE2_SPTR16>(text->GetChars());
}

// Compiled patterns by pattern text, shared by the instances of one pattern and freed when the
// last of them is finalized (or at exit: finalizers need not have run by then).
class CompiledPatterns
{
public:
    ~CompiledPatterns()
    {
        for (auto& entry : m_Entries)
            pcre2_code_free_16(entry.second.code);
    }

    // Null with the error number when the pattern does not compile.
    pcre2_code_16* Acquire(const String* pattern, int& error)
    {
        std::u16string key(pattern->GetChars(), pattern->GetLength());
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto found = m_Entries.find(key);
        if (found != m_Entries.end())
        {
            ++found->second.users;
            return found->second.code;
        }
        PCRE2_SIZE offset = 0;
        pcre2_code_16* code = pcre2_compile_16(RegexUnits(pattern), static_cast<PCRE2_SIZE>(pattern->GetLength()),
                                               PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF, &error, &offset,
                                               nullptr);
        if (code != nullptr)
            m_Entries.emplace(std::move(key), Entry{code, 1});
        return code;
    }

    void Release(const String* pattern)
    {
        std::u16string key(pattern->GetChars(), pattern->GetLength());
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto found = m_Entries.find(key);
        if (found == m_Entries.end() || --found->second.users > 0)
            return;
        pcre2_code_free_16(found->second.code);
        m_Entries.erase(found);
    }

private:
    struct Entry
    {
        pcre2_code_16* code;
        int64_t users;
    };
    std::mutex m_Mutex;
    std::unordered_map<std::u16string, Entry> m_Entries;
};

CompiledPatterns& GetCompiledPatterns()
{
    static CompiledPatterns s_Patterns;
    return s_Patterns;
}
} // namespace

Regex::Regex(String* pattern)
{
    if (pattern == nullptr)
        Runtime::ThrowArgumentNull("pattern");
    int error = 0;
    pcre2_code_16* code = GetCompiledPatterns().Acquire(pattern, error);
    if (code == nullptr)
    {
        PCRE2_UCHAR16 reason[256];
        const int length = pcre2_get_error_message_16(error, reason, sizeof(reason) / sizeof(reason[0]));
        std::string message = "parsing \"" + pattern->ToUtf8() + "\" - ";
        if (length > 0)
            String::Utf16ToUtf8(reinterpret_cast<const char16_t*>(reason), length, message);
        Runtime::ThrowArgument(message.c_str(), "pattern");
    }
    m_Pattern = pattern;
    m_Code = code;
}

bool Regex::IsMatch(String* input)
{
    if (input == nullptr)
        Runtime::ThrowArgumentNull("input");
    auto* code = static_cast<pcre2_code_16*>(m_Code);
    if (code == nullptr)
        Runtime::ThrowNullReference();
    pcre2_match_data_16* match = pcre2_match_data_create_from_pattern_16(code, nullptr);
    if (match == nullptr)
        Runtime::ThrowOutOfMemory();
    const int result = pcre2_match_16(code, RegexUnits(input), static_cast<PCRE2_SIZE>(input->GetLength()), 0, 0,
                                      match, nullptr);
    pcre2_match_data_free_16(match);
    return result >= 0;
}

bool Regex::IsMatch(String* input, String* pattern)
{
    if (input == nullptr)
        Runtime::ThrowArgumentNull("input");
    Regex* regex = Runtime::New<Regex>(pattern);
    const bool matched = regex->IsMatch(input);
    regex->Finalize();
    return matched;
}

String* Regex::Replace(String* input, String* replacement)
{
    if (input == nullptr)
        Runtime::ThrowArgumentNull("input");
    if (replacement == nullptr)
        Runtime::ThrowArgumentNull("replacement");
    auto* code = static_cast<pcre2_code_16*>(m_Code);
    if (code == nullptr)
        Runtime::ThrowNullReference();
    std::u16string output(static_cast<size_t>(input->GetLength()) + 16, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        PCRE2_SIZE length = output.size();
        const int result = pcre2_substitute_16(
            code, RegexUnits(input), static_cast<PCRE2_SIZE>(input->GetLength()), 0,
            PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr, nullptr, RegexUnits(replacement),
            static_cast<PCRE2_SIZE>(replacement->GetLength()), reinterpret_cast<PCRE2_UCHAR16*>(output.data()),
            &length);
        if (result >= 0)
            return String::NewUtf16(output.data(), static_cast<int32_t>(length));
        if (result != PCRE2_ERROR_NOMEMORY)
            Runtime::ThrowArgument("The replacement pattern is invalid.", "replacement");
        // The first call answered the length the output needs (with its terminator).
        output.assign(length, u'\0');
    }
    Runtime::ThrowOutOfMemory();
}

String* Regex::Replace(String* input, String* pattern, String* replacement)
{
    if (input == nullptr)
        Runtime::ThrowArgumentNull("input");
    Regex* regex = Runtime::New<Regex>(pattern);
    String* result = regex->Replace(input, replacement);
    regex->Finalize();
    return result;
}

String* Regex::ToString()
{
    return m_Pattern;
}

void Regex::Finalize()
{
    if (m_Code == nullptr)
        return;
    m_Code = nullptr;
    GetCompiledPatterns().Release(m_Pattern);
}

void Regex::RegisterClass(Runtime::ClassBuilder<Regex>& builder)
{
    builder.Field("pattern", &Regex::m_Pattern);
}
} // namespace System::Text::RegularExpressions

#include "platform/runtime/System/Text/RegularExpressions/Regex.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/Text/RegularExpressions/Match.h"
#include "platform/runtime/System/Text/RegularExpressions/RegexMatchTimeoutException.h"
#include "platform/runtime/Throw.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <atomic>
#include <memory>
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
// last of them is finalized.
class CompiledPatterns
{
public:
    // Null with the error number when the pattern does not compile.
    pcre2_code_16* Acquire(const String* pattern, int32_t options, int& error)
    {
        const std::u16string key = KeyOf(pattern, options);
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto found = m_Entries.find(key);
        if (found != m_Entries.end())
        {
            ++found->second.users;
            return found->second.code;
        }
        PCRE2_SIZE offset = 0;
        pcre2_code_16* code = pcre2_compile_16(RegexUnits(pattern), static_cast<PCRE2_SIZE>(pattern->GetLength()),
                                               PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | CompileFlags(options),
                                               &error, &offset,
                                               nullptr);
        if (code != nullptr)
            m_Entries.emplace(std::move(key), Entry{code, 1});
        return code;
    }

    void Release(const String* pattern, int32_t options)
    {
        const std::u16string key = KeyOf(pattern, options);
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto found = m_Entries.find(key);
        if (found == m_Entries.end() || --found->second.users > 0)
            return;
        pcre2_code_free_16(found->second.code);
        m_Entries.erase(found);
    }

private:
    // The pattern then its options: one compiled code per pattern and options.
    static std::u16string KeyOf(const String* pattern, int32_t options)
    {
        std::u16string key(pattern->GetChars(), pattern->GetLength());
        key.push_back(u'\0');
        key.push_back(static_cast<char16_t>(options & 0xFFFF));
        return key;
    }

    static uint32_t CompileFlags(int32_t options)
    {
        uint32_t flags = 0;
        if ((options & RegexOptions::IgnoreCase) != 0)
            flags |= PCRE2_CASELESS;
        if ((options & RegexOptions::Multiline) != 0)
            flags |= PCRE2_MULTILINE;
        if ((options & RegexOptions::ExplicitCapture) != 0)
            flags |= PCRE2_NO_AUTO_CAPTURE;
        if ((options & RegexOptions::Singleline) != 0)
            flags |= PCRE2_DOTALL;
        return flags;
    }

    struct Entry
    {
        pcre2_code_16* code;
        int64_t users;
    };
    std::mutex m_Mutex;
    std::unordered_map<std::u16string, Entry> m_Entries;
};

// Created on first use and never destroyed, as the runtime's other registries: destroyed with
// the statics at exit it would free its entries through an allocator that may already be gone
// (the engine's memory manager), leaving them reported as leaks.
CompiledPatterns& GetCompiledPatterns()
{
    static CompiledPatterns* s_Patterns = new CompiledPatterns;
    return *s_Patterns;
}

std::atomic<uint32_t> s_MatchLimit{Regex::kDefaultMatchLimit};

struct MatchContextDeleter
{
    void operator()(pcre2_match_context_16* context) const { pcre2_match_context_free_16(context); }
};
struct MatchDataDeleter
{
    void operator()(pcre2_match_data_16* data) const { pcre2_match_data_free_16(data); }
};
using MatchContext = std::unique_ptr<pcre2_match_context_16, MatchContextDeleter>;
using MatchData = std::unique_ptr<pcre2_match_data_16, MatchDataDeleter>;

// A match context carrying the current limit on backtracking steps (and on nesting depth).
MatchContext NewMatchContext()
{
    MatchContext context(pcre2_match_context_create_16(nullptr));
    if (context == nullptr)
        Runtime::ThrowOutOfMemory();
    const uint32_t limit = s_MatchLimit.load(std::memory_order_relaxed);
    pcre2_set_match_limit_16(context.get(), limit);
    pcre2_set_depth_limit_16(context.get(), limit);
    return context;
}

bool IsLimitError(int result)
{
    return result == PCRE2_ERROR_MATCHLIMIT || result == PCRE2_ERROR_DEPTHLIMIT || result == PCRE2_ERROR_HEAPLIMIT;
}

[[noreturn]] void ThrowMatchTimeout(String* input, String* pattern)
{
    Runtime::Throw(Runtime::New<RegexMatchTimeoutException>(input, pattern));
}

pcre2_code_16* CodeOf(void* code)
{
    if (code == nullptr)
        Runtime::ThrowNullReference();
    return static_cast<pcre2_code_16*>(code);
}
} // namespace

Regex::Regex(String* pattern) : Regex(pattern, RegexOptions::None) {}

Regex::Regex(String* pattern, int32_t options) : m_Options(options)
{
    if (pattern == nullptr)
        Runtime::ThrowArgumentNull("pattern");
    int error = 0;
    pcre2_code_16* code = GetCompiledPatterns().Acquire(pattern, options, error);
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
    pcre2_code_16* code = CodeOf(m_Code);
    MatchData match(pcre2_match_data_create_from_pattern_16(code, nullptr));
    if (match == nullptr)
        Runtime::ThrowOutOfMemory();
    MatchContext context = NewMatchContext();
    const int result = pcre2_match_16(code, RegexUnits(input), static_cast<PCRE2_SIZE>(input->GetLength()), 0, 0,
                                      match.get(), context.get());
    if (IsLimitError(result))
        ThrowMatchTimeout(input, m_Pattern);
    return result >= 0;
}

RegularExpressions::Match* Regex::Match(String* input)
{
    return Match(input, 0);
}

RegularExpressions::Match* Regex::Match(String* input, int32_t startat)
{
    if (input == nullptr)
        Runtime::ThrowArgumentNull("input");
    if (startat < 0 || startat > input->GetLength())
        Runtime::ThrowArgumentOutOfRange("startat");
    pcre2_code_16* code = CodeOf(m_Code);
    MatchData match(pcre2_match_data_create_from_pattern_16(code, nullptr));
    if (match == nullptr)
        Runtime::ThrowOutOfMemory();
    MatchContext context = NewMatchContext();
    const int result = pcre2_match_16(code, RegexUnits(input), static_cast<PCRE2_SIZE>(input->GetLength()),
                                      static_cast<PCRE2_SIZE>(startat), 0, match.get(), context.get());
    if (IsLimitError(result))
        ThrowMatchTimeout(input, m_Pattern);
    if (result < 0)
        return RegularExpressions::Match::Empty();
    const uint32_t pairs = pcre2_get_ovector_count_16(match.get());
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer_16(match.get());
    auto* offsets = ArrayOf<int32_t>::New(static_cast<int32_t>(pairs * 2));
    for (uint32_t i = 0; i < pairs * 2; ++i)
        offsets->At(static_cast<int32_t>(i)) =
            ovector[i] == PCRE2_UNSET ? -1 : static_cast<int32_t>(ovector[i]);
    // \K in a lookahead can end a match before its start; such a match counts as empty.
    if (offsets->At(1) < offsets->At(0))
        offsets->At(1) = offsets->At(0);
    return Runtime::New<RegularExpressions::Match>(this, input, offsets);
}

void Regex::SetMatchLimit(uint32_t steps)
{
    s_MatchLimit.store(steps == 0 ? 1 : steps, std::memory_order_relaxed);
}

uint32_t Regex::GetMatchLimit()
{
    return s_MatchLimit.load(std::memory_order_relaxed);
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
    pcre2_code_16* code = CodeOf(m_Code);
    MatchContext context = NewMatchContext();
    std::u16string output(static_cast<size_t>(input->GetLength()) + 16, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        PCRE2_SIZE length = output.size();
        const int result = pcre2_substitute_16(
            code, RegexUnits(input), static_cast<PCRE2_SIZE>(input->GetLength()), 0,
            PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, nullptr, context.get(), RegexUnits(replacement),
            static_cast<PCRE2_SIZE>(replacement->GetLength()), reinterpret_cast<PCRE2_UCHAR16*>(output.data()),
            &length);
        if (result >= 0)
            return String::NewUtf16(output.data(), static_cast<int32_t>(length));
        if (IsLimitError(result))
            ThrowMatchTimeout(input, m_Pattern);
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
    GetCompiledPatterns().Release(m_Pattern, m_Options);
}

void Regex::RegisterClass(Runtime::ClassBuilder<Regex>& builder)
{
    builder.Field("pattern", &Regex::m_Pattern);
    builder.Field("roptions", &Regex::m_Options);
}
} // namespace System::Text::RegularExpressions

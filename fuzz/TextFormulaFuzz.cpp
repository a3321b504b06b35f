// Expands arbitrary texts as table texts: '@' value tags, the first '#' formula and '%' text
// tags. The input is the text's UTF-16 units (an odd last byte is dropped). The expansion must
// end; a hang, a crash or a sanitizer report is a finding.
#include "engine/scripting/bindings/CoreBindings.h"
#include "game/ui/gameutil/TextFormula.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
bool InitializeTextFormulaFuzz()
{
    if (!Runtime::ManagedRuntime::Initialize("Fuzz Domain"))
        std::abort();
    System::RegisterClassLibrary();
    // The evaluator's logged lines go through the scripting API's log.
    RegisterCoreInternalCalls();
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeTextFormulaFuzz();
    (void)initialized;
    std::u16string text(size / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * 2);
    const std::u16string expanded = TextFormula::Expand(text);
    (void)TextFormula::Parse(expanded.substr(0, 16));
    return 0;
}

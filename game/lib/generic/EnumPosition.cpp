#include "game/lib/generic/EnumPosition.h"

#include "platform/runtime/System/String.h"

#include <iterator>
#include <string_view>

namespace
{
// The names layouts give the buttons of a page or tab row, in row order.
constexpr std::u16string_view kButtonNames[] = {u"Button0", u"Button1", u"Button2", u"Button3",
                                                u"Button4", u"Button5", u"Button6", u"Button7"};
} // namespace

uint8_t ButtonNameToPosition(System::String* name)
{
    if (name == nullptr)
        return 0;
    const std::u16string_view text(name->GetChars(), static_cast<size_t>(name->GetLength()));
    for (size_t i = 0; i < std::size(kButtonNames); ++i)
        if (text == kButtonNames[i])
            return static_cast<uint8_t>(i);
    return 0;
}

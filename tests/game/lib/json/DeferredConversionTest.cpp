#include "game/lib/json/DeferredConversion.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/Globalization/CultureInfo.h"
#include "platform/runtime/System/String.h"
#include "tests/game/lib/json/JsonTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Json::DeferredConversion;
using JsonTest::Str;
using System::Globalization::CultureInfo;

TEST(DeferredConversionTest, ConvertsWithTheCultureOfTheAskingThreadAndGivesDefaultsOnFailure)
{
    const DeferredConversion<double> later(Str("1,5"), DeferredConversion<double>::Form::Convert);
    CultureInfo* before = CultureInfo::GetCurrentCulture();
    // The culture is the one current when asked, not when captured.
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("de-DE"));
    EXPECT_EQ(later.Invoke(), 1.5);
    CultureInfo::SetCurrentCulture(before);

    EXPECT_EQ(DeferredConversion<int32_t>(Str("x"), DeferredConversion<int32_t>::Form::Convert).Invoke(), 0);
    EXPECT_EQ(DeferredConversion<System::String*>(Runtime::Box(int32_t{4}), DeferredConversion<System::String*>::Form::ConvertOrCoerce)
                  .Invoke()
                  ->ToUtf8(),
              "4");
    EXPECT_EQ(DeferredConversion<int64_t>(Runtime::Box(int32_t{9}), DeferredConversion<int64_t>::Form::ConvertOrCoerce).Invoke(), 9);
}
} // namespace

// The font prewarm list: the keys joined in their order into one request, an empty list asking
// for an empty text, and no request without the built-in font.
#include "game/ui/FontPrewarmMgr.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

namespace
{
class FontPrewarmMgrTest : public ApiTest
{
protected:
    FontPrewarmMgrTest() { FontPrewarmMgr::DestroyInstance(); }
    ~FontPrewarmMgrTest() override { FontPrewarmMgr::DestroyInstance(); }
};
} // namespace

TEST_F(FontPrewarmMgrTest, KeysAreJoinedInTheirOrder)
{
    FontPrewarmMgr* prewarm = FontPrewarmMgr::get_Instance();
    prewarm->RequestAll();
    ASSERT_NE(prewarm->GetLastRequest(), nullptr);
    EXPECT_EQ(System::String::ToUtf8(prewarm->GetLastRequest()), "") << "an empty list asks for an empty text";

    for (const char* text : {"Guide", "dance", "Gui"})
        prewarm->GetTexts()->Set(System::String::NewUtf8(text), 0);
    prewarm->RequestAll();
    EXPECT_EQ(System::String::ToUtf8(prewarm->GetLastRequest()), "GuidedanceGui") << "shared characters are kept";
    EXPECT_FALSE(prewarm->GetLastRequestSent()) << "the test host has no built-in font";
}

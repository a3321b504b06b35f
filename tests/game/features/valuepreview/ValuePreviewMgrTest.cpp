// Window 92's value preview: the three texts (the first and third of one format), the present
// bits of a row with a zero value, and a key without a row.
#include "game/data/tables/PreviewRowTable.h"
#include "game/framework/TextUtil.h"
#include "game/features/valuepreview/ValuePreviewMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

namespace
{
class ValuePreviewMgrTest : public ApiTest
{
protected:
    ValuePreviewMgrTest()
    {
        ValuePreviewMgr::DestroyInstance();
        PreviewRowTable::DestroyInstance();
        TextUtil::SetTextSource(&texts);
        auto* rows = System::ArrayOf<PreviewRow>::New(2);
        rows->At(0) = PreviewRow{7, 1, 1, {0, 5, 7}, nullptr, 4};
        rows->At(1) = PreviewRow{7, 2, 1, {9, 9, 9}, nullptr, 4}; // a repeated key: the first wins
        PreviewRowTable::get_Instance()->StoreRows(rows);
    }
    ~ValuePreviewMgrTest() override
    {
        TextUtil::SetTextSource(nullptr);
        ValuePreviewMgr::DestroyInstance();
        PreviewRowTable::DestroyInstance();
    }
    static std::string Text(int32_t index)
    {
        return System::String::ToUtf8(ValuePreviewMgr::get_Instance()->GetText(index));
    }
    EchoTextSource texts{"t"};
};
} // namespace

TEST_F(ValuePreviewMgrTest, ARowGivesItsTextsAndPresentBits)
{
    EXPECT_EQ(Text(0), "");
    ValuePreviewMgr::ShowRow(7);
    EXPECT_TRUE(ValuePreviewMgr::get_Instance()->IsReady());
    EXPECT_EQ(ValuePreviewMgr::get_Instance()->GetKey(), 7);
    EXPECT_EQ(ValuePreviewMgr::get_Instance()->GetPresentBits(), 6);
    // The values fill the texts' placeholders through the game's value resolver.
    EXPECT_EQ(Text(0), "t38224");
    EXPECT_EQ(Text(1), "t38223");
    EXPECT_EQ(Text(2), "t38224");
    EXPECT_EQ(Text(3), "");

    ValuePreviewMgr::get_Instance()->Show(40); // no such row: zeroed values
    EXPECT_EQ(ValuePreviewMgr::get_Instance()->GetPresentBits(), 0);
    EXPECT_EQ(Text(1), "t38223");
}

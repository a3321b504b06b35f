// The counter notices: the kind must match the manager's mode (kind 1 in mode 0, kind 2 in mode
// 1), subkind 1 picks the short text, and the counter leads the arguments of kind 2.
#include "game/framework/TextUtil.h"
#include "game/features/actionlist/ActionListMgr.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/features/paid/ShopTestSupport.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ShopTest;

namespace
{
class ActionListMgrTest : public ApiTest
{
protected:
    ActionListMgrTest()
    {
        ActionListMgr::DestroyInstance();
        texts.formats[ActionListMgr::kFirstNoticeText] = " %112&0%";
        texts.formats[ActionListMgr::kFirstSubkindNoticeText] = " %112&0% %112&1%";
        texts.formats[ActionListMgr::kCounterNoticeText] = " %112&0% %112&1%";
        texts.formats[ActionListMgr::kCounterSubkindNoticeText] = " %112&0% %112&1% %112&2%";
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordTip);
    }
    ~ActionListMgrTest() override
    {
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        ActionListMgr::DestroyInstance();
    }

    FormatTextSource texts;
};
} // namespace

TEST_F(ActionListMgrTest, ACounterNoticeShowsItsTextOnlyInTheMatchingMode)
{
    struct Case
    {
        int32_t mode;
        uint8_t kind;
        uint8_t subkind;
        const char* tip; // "" for none
    };
    const Case cases[] = {
        {0, 1, 1, "t21271 4000000000"},
        {0, 1, 3, "t28086 3 4000000000"},
        {1, 2, 1, "t21272 12 4000000000"},
        {1, 2, 9, "t28135 12 9 4000000000"},
        {1, 1, 1, ""}, // kind 1 outside mode 0
        {0, 2, 1, ""}, // kind 2 outside mode 1
        {0, 3, 1, ""},
        {1, 0, 1, ""},
    };
    for (const Case& c : cases)
    {
        ActionListMgr::get_Instance()->SetMode(c.mode);
        ActionListMgr::get_Instance()->SetCounter(12);
        Tips().clear();
        Packet packet = HandlerPacket(3, 102, FrameWriter().PutByte(c.kind).PutByte(c.subkind).PutUInt32(4000000000u).Body());
        ActionListMgr::OnCounterNotice(packet);
        EXPECT_EQ(Tips(), (*c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{}))
            << c.mode << " " << int(c.kind) << " " << int(c.subkind);
    }
    // A body cut short reads zeros: kind 0 shows nothing.
    Tips().clear();
    Packet empty = HandlerPacket(3, 102, {});
    ActionListMgr::OnCounterNotice(empty);
    EXPECT_TRUE(Tips().empty());
}

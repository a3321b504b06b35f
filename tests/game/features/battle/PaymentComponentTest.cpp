// The start of a goods purchase: refused while the channel is not ready or for goods outside the
// product table, else the price and the order name handed to the native payment entry.
#include "game/data/DataMgr.h"
#include "game/data/GameDataClasses.h"
#include "game/features/battle/PaymentComponent.h"
#include "game/framework/pay/PayChannelMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Calls that reached the native entry, as price and order name in UTF-8. It is static because the
// entry is a plain function with no fixture to write to, and the fixture's constructor empties it
// so that each test counts from zero.
std::vector<std::pair<std::string, std::string>> s_Started;

void RecordStart(System::String* price, System::String* orderName)
{
    s_Started.emplace_back(price->ToUtf8(), orderName->ToUtf8());
}

class PaymentComponentTest : public testing::Test
{
protected:
    PaymentComponentTest()
    {
        RegisterGameDataClasses();
        RegisterPaymentComponentClasses();
        PayChannelMgr::ResetForTests();
        s_Started.clear();
        // A single product, id 7 at price 30, is all the table holds. The expected "30" and "Nuvra
        // goods 7" come from this row.
        auto* rows = System::ArrayOf<RechargeProductRow>::New(1);
        RechargeProductRow& row = rows->Data()[0];
        row.Init(0);
        row.id = 7;
        row.price = 30;
        DataMgr::get_Instance()->StoreDataTable78(rows);
        PaymentComponent::SetPaymentEntry(&RecordStart);
        component = Runtime::New<PaymentComponent>();
    }
    ~PaymentComponentTest() override
    {
        // The entry and the product table outlive the fixture, so both are put back to nothing
        // here, or a later test could still reach RecordStart or find goods 7.
        PaymentComponent::SetPaymentEntry(nullptr);
        DataMgr::get_Instance()->StoreDataTable78(System::ArrayOf<RechargeProductRow>::New(0));
        PayChannelMgr::ResetForTests();
    }

    static void MakeChannelReady()
    {
        PayChannelMgr& pay = PayChannelMgr::Get();
        pay.SwitchTo(PayChannelMgr::kWechatKind);
        pay.GetWechat()->ApplyConfig(PayChannelSettings{});
    }

    PaymentComponent* component = nullptr;
};

TEST_F(PaymentComponentTest, AKnownGoodsEntryStartsThePaymentWithItsPriceAndOrderName)
{
    MakeChannelReady();
    ASSERT_TRUE(component->BuyGoods(7));
    ASSERT_EQ(s_Started.size(), 1u);
    EXPECT_EQ(s_Started[0].first, "30");
    EXPECT_EQ(s_Started[0].second, "Nuvra goods 7");
    // The name can be formatted again after the purchase because the component keeps the goods it
    // started.
    EXPECT_EQ(component->FormatOrderName()->ToUtf8(), "Nuvra goods 7");
}

TEST_F(PaymentComponentTest, NothingStartsWithoutAReadyChannelAKnownGoodsIdOrANativeEntry)
{
    EXPECT_FALSE(component->BuyGoods(7)); // no channel yet
    MakeChannelReady();
    // 8 is the neighbour of the stored id 7, while 256 and -1 lie outside the range of an unsigned
    // byte.
    for (int32_t id : {8, 256, -1})
        EXPECT_FALSE(component->BuyGoods(id)) << id;
    EXPECT_TRUE(s_Started.empty());
    EXPECT_EQ(component->GetGoods().id, 0); // nothing kept from a refusal

    // The channel is still ready and goods 7 is known, so the missing entry alone causes these
    // refusals. The second call shows that the first left nothing behind that lets a repeat
    // through.
    PaymentComponent::SetPaymentEntry(nullptr);
    EXPECT_FALSE(component->BuyGoods(7));
    EXPECT_FALSE(component->BuyGoods(7));
    EXPECT_TRUE(s_Started.empty());
}
} // namespace

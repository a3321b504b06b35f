/*
 * Runs one purchase attempt through a chain of checks, each of which ends it with a log entry and
 * false. The product row is copied into the component before the order name is built, because the
 * name is formatted from that kept row. True means only that the installed entry was called, not
 * that a payment succeeded.
 */
#include "game/features/battle/PaymentComponent.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "game/framework/pay/PayChannelMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

#include <cstdio>
#include <string>

bool PaymentComponent::BuyGoods(int32_t goodsId)
{
    if (!PayChannelMgr::Get().IsCurrentReady())
    {
        NuvraEngine::Debug::LogError(System::String::NewUtf8("Payment: the payment channel cannot start a payment."));
        return false;
    }
    RechargeProductRow row{};
    if (!DataMgr::get_Instance()->TryGetDataTable78Record(goodsId, row))
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(("Payment: no goods " + std::to_string(goodsId)).c_str()));
        return false;
    }
    // The row is kept even when no entry is installed, so GetGoods then returns the goods of the
    // refused attempt.
    goods = row;
    System::String* price = System::String::NewUtf8(std::to_string(goods.price).c_str());
    System::String* orderName = FormatOrderName();
    if (s_Entry == nullptr)
    {
        static bool s_Logged = false;
        if (!s_Logged)
            NuvraEngine::Debug::LogWarning(
                System::String::NewUtf8("Payment: no native payment entry is installed; the purchase is not started."));
        s_Logged = true;
        return false;
    }
    s_Entry(price, orderName);
    return true;
}

System::String* PaymentComponent::FormatOrderName() const
{
    // The pattern's 12 fixed characters, up to 10 digits and the terminator need 23 bytes at most.
    char name[64];
    std::snprintf(name, sizeof name, kOrderNamePattern, static_cast<unsigned>(goods.id));
    return System::String::NewUtf8(name);
}

void PaymentComponent::RegisterClass(Runtime::ClassBuilder<PaymentComponent>& builder)
{
    builder.Field("pending", &PaymentComponent::pending);
}

void RegisterPaymentComponentClasses()
{
    // Repeated calls return here, so the image and the class are registered once.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<PaymentComponent>(game, "", "PaymentComponent");
}

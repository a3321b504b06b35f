/*
 * Switches the payment gate by pointing state at one of two constant objects, and answers lookups
 * in the goods and id arrays handed to it. The arrays are kept by reference, not copied, and a
 * null one counts as empty.
 */
#include "game/framework/pay/PayGateMgr.h"

#include "platform/runtime/ClassBuilder.h"

namespace
{
class IdlePayState final : public PayGateState
{
public:
    bool IsPayAllowed() const override { return true; }
};

class PayingPayState final : public PayGateState
{
public:
    bool IsPayAllowed() const override { return false; }
};

const IdlePayState s_IdlePayState;
const PayingPayState s_PayingPayState;
} // namespace

PayGateMgr::PayGateMgr() : state(&s_IdlePayState) {}

// Comparing addresses is enough because each state class has a single object here.
bool PayGateMgr::IsPaying() const { return state == &s_PayingPayState; }

void PayGateMgr::BeginPurchase() { state = &s_PayingPayState; }

// The gate holds a state, not a count: one call returns it to idle however often BeginPurchase ran
// before.
void PayGateMgr::EndPurchase() { state = &s_IdlePayState; }

// Writes found only when it returns true. With three goods, indexes 0 to 2 succeed, while -1 and 3
// are refused.
bool PayGateMgr::TryGetGoods(int32_t index, PayGoods& found) const
{
    if (goods == nullptr || index < 0 || index >= goods->GetLength())
        return false;
    found = goods->Data()[index];
    return true;
}

void PayGateMgr::SetGates(System::ArrayOf<uint16_t>* gatedIds, System::ArrayOf<uint16_t>* availableIds)
{
    gated = gatedIds;
    available = availableIds;
}

bool PayGateMgr::Contains(System::ArrayOf<uint16_t>* ids, uint16_t id)
{
    const int32_t count = ids != nullptr ? ids->GetLength() : 0;
    for (int32_t i = 0; i < count; ++i)
        if (ids->Data()[i] == id)
            return true;
    return false;
}

void PayGoods::RegisterClass(Runtime::ClassBuilder<PayGoods>& builder)
{
    builder.Field("id", &PayGoods::id, Runtime::kFieldPublic);
    builder.Field("firstText", &PayGoods::firstText, Runtime::kFieldPublic);
    builder.Field("secondText", &PayGoods::secondText, Runtime::kFieldPublic);
    builder.Field("thirdText", &PayGoods::thirdText, Runtime::kFieldPublic);
    builder.Field("picture", &PayGoods::picture, Runtime::kFieldPublic);
    builder.Field("mark", &PayGoods::mark, Runtime::kFieldPublic);
    builder.Field("tagMask", &PayGoods::tagMask, Runtime::kFieldPublic);
}

void PayGateMgr::RegisterClass(Runtime::ClassBuilder<PayGateMgr>& builder)
{
    // The state pointer is not registered: it refers to a native constant, not a runtime object.
    builder.Field("goods", &PayGateMgr::goods);
    builder.Field("gated", &PayGateMgr::gated);
    builder.Field("available", &PayGateMgr::available);
}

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

bool PayGateMgr::IsPaying() const { return state == &s_PayingPayState; }

void PayGateMgr::BeginPurchase() { state = &s_PayingPayState; }

void PayGateMgr::EndPurchase() { state = &s_IdlePayState; }

void PayGateMgr::RegisterClass(Runtime::ClassBuilder<PayGateMgr>&) {}

// PayGateMgr: the payment gate, a plain singleton (Singleton<PayGateMgr>). Its current state object
// answers whether a purchase may start: the idle state allows one, the paying state (from the
// purchase's start until it ends: the payment service's completion or a failure before it)
// refuses, so a purchase asked for while another one runs starts no second order. BeginPurchase
// and EndPurchase move between the two; a Purchase object does both over its scope. Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/ClassBuilder.h"

class PayGateState
{
public:
    virtual ~PayGateState() = default;
    virtual bool IsPayAllowed() const = 0;
};

class PayGateMgr final : public Singleton<PayGateMgr>
{
public:
    PayGateMgr();

    bool IsPayAllowed() const { return state->IsPayAllowed(); }
    bool IsPaying() const;
    // Enters the paying state.
    void BeginPurchase();
    // Back to idle.
    void EndPurchase();

    // Holds the gate in the paying state from its construction to its end.
    class Purchase
    {
    public:
        Purchase() { PayGateMgr::get_Instance()->BeginPurchase(); }
        ~Purchase() { PayGateMgr::get_Instance()->EndPurchase(); }
        Purchase(const Purchase&) = delete;
        Purchase& operator=(const Purchase&) = delete;
    };

    static void RegisterClass(Runtime::ClassBuilder<PayGateMgr>& builder);

private:
    const PayGateState* state;
};

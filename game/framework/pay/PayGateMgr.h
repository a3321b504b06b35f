// PayGateMgr: the payment gate, a plain singleton (Singleton<PayGateMgr>). Its current state object
// answers whether a purchase may start: the idle state allows one, the paying state (from the
// purchase's start until it ends: the payment service's completion or a failure before it)
// refuses, so a purchase asked for while another one runs starts no second order. BeginPurchase
// and EndPurchase move between the two; a Purchase object does both over its scope. It also
// keeps the goods the shop lists for payment (set by the shop when they arrive: TryGetGoods
// answers false past them) and which goods ids are gated and which of those are available now
// (IsGated, IsAvailable: false for ids not named). Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

// One goods of the payment list: its id, three texts, its picture number, a mark and the bits of
// its tags.
struct PayGoods
{
    uint16_t id;
    System::String* firstText;
    System::String* secondText;
    System::String* thirdText;
    uint16_t picture;
    uint8_t mark;
    uint32_t tagMask;

    static void RegisterClass(Runtime::ClassBuilder<PayGoods>& builder);
};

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

    // Null empties the list.
    void SetGoods(System::ArrayOf<PayGoods>* list) { goods = list; }
    bool TryGetGoods(int32_t index, PayGoods& found) const;
    // The gated goods ids and those of them available now (null: none).
    void SetGates(System::ArrayOf<uint16_t>* gatedIds, System::ArrayOf<uint16_t>* availableIds);
    bool IsGated(uint16_t id) const { return Contains(gated, id); }
    bool IsAvailable(uint16_t id) const { return Contains(available, id); }

    static void RegisterClass(Runtime::ClassBuilder<PayGateMgr>& builder);

private:
    static bool Contains(System::ArrayOf<uint16_t>* ids, uint16_t id);

    const PayGateState* state;
    System::ArrayOf<PayGoods>* goods = nullptr;
    System::ArrayOf<uint16_t>* gated = nullptr;
    System::ArrayOf<uint16_t>* available = nullptr;
};

// PaymentComponent: the start of an in-app purchase of one goods entry (a recharge product row,
// ids 0-255). BuyGoods refuses with one engine-log error while the current payment channel is
// not ready, and with one engine-log warning (false) for a goods id outside the product table;
// otherwise it keeps the row and hands the price (decimal text) and the order name
// (kOrderNamePattern with the goods id) to the native payment entry, which the native bridge
// installs (SetPaymentEntry); without one the purchase is not started and that is logged once.
// FormatOrderName formats the pattern with the kept row's id; ClearPending forgets the pending
// payment the native side answers for. A managed object; main thread.
#pragma once

#include "game/data/records/RechargeProductRow.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}

class PaymentComponent final : public System::Object
{
public:
    // "%u" is the goods id.
    static constexpr char kOrderNamePattern[] = "Nuvra goods %u";

    using PaymentEntry = void (*)(System::String* price, System::String* orderName);

    PaymentComponent() {}

    // True when the payment was handed to the native entry.
    bool BuyGoods(int32_t goodsId);
    System::String* FormatOrderName() const;
    void ClearPending() { pending = nullptr; }

    const RechargeProductRow& GetGoods() const { return goods; }
    System::Object* GetPending() const { return pending; }
    void SetPending(System::Object* value) { pending = value; }

    static void SetPaymentEntry(PaymentEntry entry) { s_Entry = entry; }

    static void RegisterClass(Runtime::ClassBuilder<PaymentComponent>& builder);

private:
    static inline PaymentEntry s_Entry = nullptr;

    RechargeProductRow goods{};
    System::Object* pending = nullptr;
};

void RegisterPaymentComponentClasses();

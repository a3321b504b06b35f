// EnumHandlerMap<TEnum,THandler>: binds every value of the enumeration TEnum to one THandler
// delegate, from an array of handlers given in the enumeration's value order (the rules and
// failures are EnumHandlerMapCore's, shared by every instance), and carries a current value
// stored at the enumeration's own width. The array constructor starts current at the first
// value in value order; the integer one at the value of that integer, member or not. Registers
// on first use ("Game.Generic.EnumHandlerMap`2"). Main thread only.
#pragma once

#include "game/lib/generic/EnumHandlerMapCore.h"
#include "game/lib/generic/GenericClasses.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"

#include <cstdint>
#include <type_traits>

template <class TEnum, class THandler>
class EnumHandlerMap final : public EnumHandlerMapCore
{
    static_assert(std::is_enum_v<TEnum>, "EnumHandlerMap is keyed by an enumeration");
    static_assert(std::is_base_of_v<System::Delegate, THandler>, "EnumHandlerMap holds delegates");
    using Underlying = std::underlying_type_t<TEnum>;

public:
    explicit EnumHandlerMap(System::ArrayOf<THandler*>* handlers)
    {
        current = static_cast<TEnum>(static_cast<Underlying>(FirstValue(Runtime::ClassOf<TEnum>())));
        Init(handlers);
    }
    EnumHandlerMap(System::ArrayOf<THandler*>* handlers, int32_t value)
    {
        current = static_cast<TEnum>(static_cast<Underlying>(value));
        Init(handlers);
    }

    THandler* GetHandler(TEnum value) const { return static_cast<THandler*>(HandlerOf(Stored(value))); }
    TEnum get_Current() const { return current; }
    void set_Current(TEnum value) { current = value; }

    static void RegisterGenericInstance(Runtime::ClassBuilder<EnumHandlerMap>& builder)
    {
        builder.InstanceOf(GetGenericDefinition(GenericDefinition::EnumHandlerMap),
                           {Runtime::ClassOf<TEnum>(), Runtime::ClassOf<THandler>()});
    }

private:
    void Init(System::ArrayOf<THandler*>* handlers)
    {
        if (handlers == nullptr)
        {
            Bind(Runtime::ClassOf<TEnum>(), nullptr, 0, true);
            return;
        }
        // Pointers to delegate subclasses are stored as delegate pointers.
        static_assert(sizeof(THandler*) == sizeof(System::Delegate*));
        Bind(Runtime::ClassOf<TEnum>(), reinterpret_cast<System::Delegate* const*>(handlers->Data()), handlers->GetLength(),
             false);
    }
    static int64_t Stored(TEnum value)
    {
        const Underlying raw = static_cast<Underlying>(value);
        if constexpr (std::is_signed_v<Underlying>)
            return static_cast<int64_t>(raw);
        else
            return static_cast<int64_t>(static_cast<uint64_t>(raw));
    }

    TEnum current;
};

// Test support of the priced actions and the shop: a text source answering every text id with
// "t<id>" (with its arguments' placeholders for the ids a test names), the tips shown as texts,
// and delegates recording the priced-action callbacks. Main thread.
#pragma once

#include "game/framework/TextSource.h"
#include "game/framework/TextUtil.h"
#include "game/features/paid/PaidActionMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ShopTest
{
// The game's positional argument placeholder "%112&i%": argument i as text (a text as it is,
// anything else through ToString).
inline bool ResolveArgument(System::String*& value, int32_t code, int32_t parameter, System::ArrayOf<System::Object*>* args)
{
    if (code != 112)
        return false;
    System::Object* argument = args != nullptr && parameter >= 0 && parameter < args->GetLength() ? args->At(parameter) : nullptr;
    value = argument == nullptr ? nullptr : argument->ToString();
    return true;
}

// "t<id>", or "t<id>" followed by the placeholder text set for the id ("t980073 %112&0%"); the
// constructor installs ResolveArgument, the destructor removes it.
class FormatTextSource final : public TextSource
{
public:
    std::map<uint32_t, std::string> formats;

    FormatTextSource() { TextUtil::SetValueResolver(&ResolveArgument); }
    ~FormatTextSource() override { TextUtil::SetValueResolver(nullptr); }

    bool TryGetText(uint32_t id, System::String*& text) override
    {
        const auto found = formats.find(id);
        text = System::String::NewUtf8(("t" + std::to_string(id) + (found == formats.end() ? "" : found->second)).c_str());
        return true;
    }
    System::String* GetTableText(uint32_t id) override
    {
        System::String* text = nullptr;
        TryGetText(id, text);
        return text;
    }
    void PlayTextVoice(uint32_t) override {}
    void StopSound(uint16_t) override {}
    int32_t GetForbiddenNameCount() override { return 0; }
    System::String* GetForbiddenName(int32_t, uint8_t&) override { return nullptr; }
};

inline std::vector<std::string>& Tips()
{
    static std::vector<std::string> tips;
    return tips;
}

inline void RecordTip(int32_t, System::String* text)
{
    Tips().push_back(System::String::ToUtf8(text));
}

// One callback run: ok and the ids (IdsCallback) or the one id (ActionCallback, as one element).
struct Call
{
    bool ok;
    bool hasIds;
    std::vector<int32_t> ids;
    bool operator==(const Call&) const = default;
};

inline std::vector<Call>& Calls()
{
    static std::vector<Call> calls;
    return calls;
}

class CallRecorder final : public System::Object
{
public:
    void OnIds(bool ok, System::ArrayOf<ActionId>* ids)
    {
        Call call{ok, ids != nullptr, {}};
        for (int32_t i = 0; ids != nullptr && i < ids->GetLength(); ++i)
            call.ids.push_back(ids->Data()[i]);
        Calls().push_back(call);
    }
    void OnAction(bool ok, ActionId id) { Calls().push_back(Call{ok, false, {id}}); }

    static CallRecorder* New()
    {
        if (!Runtime::ClassOf<CallRecorder>()->IsRegistered())
            Runtime::RegisterClass<CallRecorder, System::Object>(Runtime::MetadataRegistry::CreateImage("ShopTests.dll"),
                                                                 "Tests", "CallRecorder");
        return Runtime::New<CallRecorder>();
    }
    IdsCallback* Ids()
    {
        return static_cast<IdsCallback*>(System::Delegate::Of<&CallRecorder::OnIds>(Runtime::ClassOf<IdsCallback>(), this));
    }
    ActionCallback* Action()
    {
        return static_cast<ActionCallback*>(
            System::Delegate::Of<&CallRecorder::OnAction>(Runtime::ClassOf<ActionCallback>(), this));
    }
    static void RegisterClass(Runtime::ClassBuilder<CallRecorder>&) {}
};

inline System::ArrayOf<ActionId>* ActionIds(std::initializer_list<ActionId> ids)
{
    auto* array = System::ArrayOf<ActionId>::New(static_cast<int32_t>(ids.size()));
    int32_t i = 0;
    for (ActionId id : ids)
        array->Data()[i++] = id;
    return array;
}

inline System::ArrayOf<uint16_t>* NoParameters()
{
    return System::ArrayOf<uint16_t>::New(0);
}
} // namespace ShopTest

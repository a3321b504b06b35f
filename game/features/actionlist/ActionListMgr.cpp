/*
 * Turns the counter notice message into an on-screen tip and registers the manager's classes.
 * OnCounterNotice reads the packet, compares its kind with the mode kept in the singleton, and
 * passes a text id and numbers to ShowNotice. RegisterHandlers has to run before the message can
 * reach it; the mode and counter are whatever SetMode and SetCounter last stored.
 */
#include "game/features/actionlist/ActionListMgr.h"

#include "engine/scripting/api/events/EngineAction.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <initializer_list>
#include <string>

namespace
{
void ShowNotice(uint32_t text, std::initializer_list<int64_t> values)
{
    // The values become strings in list order, so their order at the call is the order of the
    // text's arguments. int64_t holds both the signed counter and the full range of the unsigned
    // number.
    auto* args = System::ArrayOf<System::Object*>::New(static_cast<int32_t>(values.size()));
    int32_t i = 0;
    for (const int64_t value : values)
        args->Data()[i++] = System::String::NewUtf8(std::to_string(value).c_str());
    TextUtil::ShowTip(ActionListMgr::kMessageStyle, TextUtil::GetText(text, args));
}
} // namespace

void ActionListMgr::OnCounterNotice(Packet& packet)
{
    PacketReader& body = packet.body;
    // Each read takes the next bytes of the body, so the three must stay in this order, even when
    // the notice turns out not to match the mode.
    const uint8_t kind = PacketCodec::ReadByte(body);
    const uint8_t subkind = PacketCodec::ReadByte(body);
    const uint32_t number = PacketCodec::ReadUInt32(body);
    ActionListMgr* self = get_Instance();
    if (kind == 1 && self->mode == 0)
    {
        if (subkind == 1)
            ShowNotice(kFirstNoticeText, {number});
        else
            ShowNotice(kFirstSubkindNoticeText, {subkind, number});
    }
    else if (kind == 2 && self->mode == 1)
    {
        // With mode 1, counter 5, kind 2, subkind 3 and number 40, text 28135 gets 5, 3 and 40;
        // subkind 1 would give text 21272 with 5 and 40.
        if (subkind == 1)
            ShowNotice(kCounterNoticeText, {self->counter, number});
        else
            ShowNotice(kCounterSubkindNoticeText, {self->counter, subkind, number});
    }
}

void ActionListMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kCounterNoticeSubtype, &OnCounterNotice);
}

void ActionListMgr::RegisterClass(Runtime::ClassBuilder<ActionListMgr>& builder)
{
    builder.Field("mode", &ActionListMgr::mode);
    builder.Field("counter", &ActionListMgr::counter);
    builder.Field("actions", &ActionListMgr::actions);
    builder.Field("actionsB", &ActionListMgr::actionsB);
    builder.Field("items", &ActionListMgr::items);
}

void ActionEntry::RegisterClass(Runtime::ClassBuilder<ActionEntry>& builder)
{
    builder.Field("captionText", &ActionEntry::captionText, Runtime::kFieldPublic);
    builder.Field("iconName", &ActionEntry::iconName, Runtime::kFieldPublic);
    builder.Field("action", &ActionEntry::action, Runtime::kFieldPublic);
}

void ActionItemEntry::RegisterClass(Runtime::ClassBuilder<ActionItemEntry>& builder)
{
    builder.Field("itemId", &ActionItemEntry::itemId, Runtime::kFieldPublic);
    builder.Field("count", &ActionItemEntry::count, Runtime::kFieldPublic);
}

void RegisterActionListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<ActionEntry>(game, "", "ActionEntry");
    Runtime::RegisterValueType<ActionItemEntry>(game, "", "ActionItemEntry");
    Runtime::RegisterClass<ActionListMgr, System::Object>(game, "", "ActionListMgr");
}

/*
 * Turns the result byte of the 3/26 reply into a tip and then refreshes. The refresh follows for
 * results without a tip as well.
 */
#include "game/features/progress/Window91Mgr.h"

#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

#include <string>

uint32_t Window91Mgr::ResultText(uint8_t result)
{
    if (result == 1)
        return 0;
    if (result == 2)
        return 28110;
    if (result >= 3 && result <= 20)
        return 320565u + result;
    return kOtherResultText;
}

void Window91Mgr::Refresh()
{
    ++refreshes;
    if (s_RefreshListener != nullptr)
        s_RefreshListener();
}

void Window91Mgr::OnRequestResult(uint8_t result)
{
    const uint32_t text = ResultText(result);
    if (text != 0)
    {
        System::ArrayOf<System::Object*>* args = nullptr;
        // Only the fallback text is formatted with the result number; the other texts are passed
        // null arguments.
        if (text == kOtherResultText)
        {
            args = System::ArrayOf<System::Object*>::New(1);
            args->Data()[0] = System::String::NewUtf8(std::to_string(result).c_str());
        }
        TextUtil::ShowTip(kMessageStyle, TextUtil::GetFormattedText(text, args));
    }
    Refresh();
}

void Window91Mgr::OnResultMessage(Packet& packet)
{
    get_Instance()->OnRequestResult(PacketCodec::ReadByte(packet.body));
}

void Window91Mgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kResultSubtype, &OnResultMessage);
}

void Window91Mgr::RegisterClass(Runtime::ClassBuilder<Window91Mgr>& builder)
{
    builder.Field("refreshes", &Window91Mgr::refreshes);
    builder.Field("flag", &Window91Mgr::flag);
}

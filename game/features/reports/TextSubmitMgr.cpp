#include "game/features/reports/TextSubmitMgr.h"

#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/reports/ClientReportMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

namespace
{
void ShowEmptyTip()
{
    PromptMgr::get_Instance()->ShowMessage(TextSubmitMgr::kTipStyle, TextUtil::GetText(TextSubmitMgr::kEmptyText));
}
} // namespace

void TextSubmitMgr::ShowWindow93(int32_t kind)
{
    UIMgr* ui = UIMgr::get_Instance();
    if (!NuvraEngine::Object::op_Implicit(ui))
        return;
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = kind;
    ui->ShowWindow(kWindowId, args);
}

WindowBase* TextSubmitMgr::GetWindow93()
{
    UIMgr* ui = UIMgr::get_Instance();
    return NuvraEngine::Object::op_Implicit(ui) ? ui->GetWindow(kWindowId) : nullptr;
}

bool TextSubmitMgr::BothTextsEmpty() const
{
    return System::String::IsNullOrEmpty(textA) && System::String::IsNullOrEmpty(textB);
}

void TextSubmitMgr::SubmitTexts(int32_t kind)
{
    if (BothTextsEmpty())
    {
        ShowEmptyTip();
        return;
    }
    PacketCodec::WriteUInt16(static_cast<uint16_t>(kind));
    PacketCodec::WriteString(textA != nullptr ? textA : System::String::GetEmpty());
    PacketCodec::WriteString(textB != nullptr ? textB : System::String::GetEmpty());
    NetClient::Send(1, 100, true);
}

void TextSubmitMgr::SubmitFirstText()
{
    if (System::String::IsNullOrEmpty(textA))
    {
        ShowEmptyTip();
        return;
    }
    PacketCodec::WriteString(textA);
    NetClient::Send(4, 167, true);
}

void TextSubmitMgr::RegisterClass(Runtime::ClassBuilder<TextSubmitMgr>& builder)
{
    builder.Field("twoFieldPosition", &TextSubmitMgr::twoFieldPosition);
    builder.Field("oneFieldPosition", &TextSubmitMgr::oneFieldPosition);
    builder.Field("kind2Limit", &TextSubmitMgr::kind2Limit);
    builder.Field("kind3Limit", &TextSubmitMgr::kind3Limit);
    builder.Field("kind4Limit", &TextSubmitMgr::kind4Limit);
    builder.Field("textA", &TextSubmitMgr::textA);
    builder.Field("textB", &TextSubmitMgr::textB);
}

void RegisterReportClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterClientReportClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TextSubmitMgr, System::Object>(game, "", "TextSubmitMgr");
}

/*
 * Puts up the prompts of a web service, a two-button retry dialog with fixed texts or a tip-style
 * message with the caller's text, and in both cases calls OnDone before the prompt is shown.
 */
#include "game/world/web/WebServiceEx.h"

#include "game/framework/TextUtil.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

void WebServiceEx::ShowRetryPrompt()
{
    OnDone();
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kRetryTitleText), TextUtil::GetText(kRetryBodyText),
                                                   nullptr, 0, nullptr, 0, System::String::NewUtf8(""), kCentred);
}

void WebServiceEx::ShowErrorPrompt(System::String* text)
{
    OnDone();
    PromptMgr::get_Instance()->ShowMessage(kTipStyle, text);
}

void WebServiceEx::RegisterClass(Runtime::ClassBuilder<WebServiceEx>&)
{
}

/*
 * Ends a failed exchange by running the done hook first and only then showing the retry dialog or
 * the tip.
 */
#include "game/net/web/WebServiceEx.h"

#include "game/framework/TextUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

void WebServiceEx::ShowRetryPrompt()
{
    OnDone();
    // With no dialog callback installed, only the done hook has run.
    if (GetHost().showDialog != nullptr)
        GetHost().showDialog(TextUtil::GetText(kRetryTitleText), TextUtil::GetText(kRetryBodyText), kCentred);
}

void WebServiceEx::ShowErrorPrompt(System::String* text)
{
    OnDone();
    TextUtil::ShowTip(kTipStyle, text);
}

void WebServiceEx::RegisterClass(Runtime::ClassBuilder<WebServiceEx>&)
{
}

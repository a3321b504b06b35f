/*
 * Passes both calls unchanged to the WwwRequestMgr singleton and keeps no state of its own, so it
 * makes no difference which forwarder instance receives them.
 */
#include "game/net/web/WwwServiceForwarder.h"

#include "game/net/web/WwwRequestMgr.h"
#include "platform/runtime/ClassBuilder.h"

void WwwServiceForwarder::OnAnswer(System::String* text)
{
    WwwRequestMgr::get_Instance()->OnAnswer(text);
}

void WwwServiceForwarder::OnComplete()
{
    WwwRequestMgr::get_Instance()->OnComplete();
}

void WwwServiceForwarder::RegisterClass(Runtime::ClassBuilder<WwwServiceForwarder>& builder)
{
    builder.Method<&WwwServiceForwarder::OnAnswer>("OnAnswer");
    builder.Method<&WwwServiceForwarder::OnComplete>("OnComplete");
}

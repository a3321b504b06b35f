/*
 * Carries a push token from the native-dialogs plugin to the game server. The plugin calls a plain
 * function, which hands the token through the singleton to OnPushRegistered; that stores the token
 * with the state and sends nothing. ReportPushToken sends what is stored at that moment, so a
 * token that arrives later needs another call.
 */
#include "game/features/account/LoginMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "platform/kits/nativedialogs/NativeDialogs.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

namespace
{
void OnPushRegisteredEvent(const char* token)
{
    NativeEventListener::get_Instance()->OnPushRegistered(System::String::NewUtf8(token != nullptr ? token : ""));
}

// The events the game only notes in its debug log (which keeps nothing).
void OnOtherEvent(const char*)
{
}

// Subscribe and Unsubscribe both walk this list, so an event added here is also removed before a
// second start adds it again.
constexpr NativeDialogs::Event kNotedEvents[] = {
    NativeDialogs::Event::PushRegistrationFailed, NativeDialogs::Event::RemoteNotificationReceived,
    NativeDialogs::Event::LocalNotificationReceived, NativeDialogs::Event::DialogButtonPressed,
    NativeDialogs::Event::DialogDismissed};
} // namespace

NativeEventListener::NativeEventListener() : fixedText(System::String::NewUtf8("NativeEventListener")), pushToken(System::String::GetEmpty())
{
}

void NativeEventListener::Start()
{
    Init();
}

void NativeEventListener::Init()
{
    Unsubscribe();
    Subscribe();
    if (NuvraEngine::Application::get_platform() == kIosPlatform)
    {
        NativeDialogs::SetApplicationBadgeNumber(0);
        NativeDialogs::RegisterForRemoteNotifications(kNotificationTypes);
    }
}

void NativeEventListener::Subscribe()
{
    NativeDialogs::AddHandler(NativeDialogs::Event::PushRegistered, &OnPushRegisteredEvent);
    for (NativeDialogs::Event event : kNotedEvents)
        NativeDialogs::AddHandler(event, &OnOtherEvent);
}

void NativeEventListener::Unsubscribe()
{
    NativeDialogs::RemoveHandler(NativeDialogs::Event::PushRegistered, &OnPushRegisteredEvent);
    for (NativeDialogs::Event event : kNotedEvents)
        NativeDialogs::RemoveHandler(event, &OnOtherEvent);
}

void NativeEventListener::OnPushRegistered(System::String* token)
{
    pushState = kRegisteredState;
    pushToken = token != nullptr ? token : System::String::GetEmpty();
}

void NativeEventListener::ReportPushToken(bool clear)
{
    // Clearing empties the token but leaves pushState: after a registration, ReportPushToken(true)
    // sends state 2 with an empty text, and a later ReportPushToken(false) sends nothing until a
    // new token arrives.
    if (clear)
        pushToken = System::String::GetEmpty();
    else if (System::String::IsNullOrEmpty(pushToken))
        return;
    // The early return above comes before the first write, so a skipped report leaves no bytes
    // behind. The order of the writes is the order in the packet.
    PacketCodec::WriteByte(static_cast<uint8_t>(pushState));
    PacketCodec::WriteString(pushToken);
    NetClient::Send(kGroup, kSubtype, true);
}

void NativeEventListener::RegisterClass(Runtime::ClassBuilder<NativeEventListener>& builder)
{
    builder.Field("fixedText", &NativeEventListener::fixedText);
    builder.Field("pushState", &NativeEventListener::pushState);
    builder.Field("pushToken", &NativeEventListener::pushToken);
}

void RegisterNativeEventListenerClass()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<NativeEventListener, CachedBehaviour>(game, "", "NativeEventListener");
}

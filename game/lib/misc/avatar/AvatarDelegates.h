// The callback types declared with the avatar code and the list panel: plain managed delegates
// (bound to a target and a method, invoked synchronously, combinable, earlier members first) with
// their asynchronous BeginInvoke / EndInvoke pair (value arguments boxed; EndInvoke of
// OpenedPositionAdjuster unboxes its Vector2). Only OpenedPositionAdjuster converts to a native
// function pointer (plain values); the others take or answer objects, which the runtime's
// marshalling refuses.
// - OpenedPositionAdjuster (Vector2 position) -> Vector2: the expandable list panel applies it to
//   its content's anchored position when opening completes.
// - AtlasCompletedHandler (AvatarAtlas atlas, bool flag).
// - SerializerErrorHandler (object sender, object error arguments): the JSON serializer's error
//   path.
// - ObjectPairCallbackA, B, C (object, object) and ObjectProducer () -> object.
// Avatar code of the game's miscellany.
#pragma once

#include "engine/scripting/api/math/Vector3.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/AsyncCallback.h"
#include "platform/runtime/System/AsyncResult.h"
#include "platform/runtime/System/MulticastDelegate.h"

class AvatarAtlas;

class OpenedPositionAdjuster final : public System::MulticastDelegate
{
public:
    System::IAsyncResult* BeginInvoke(NuvraEngine::Vector2 position, System::AsyncCallback* callback, System::Object* state)
    {
        return System::AsyncResult::BeginTyped(this, callback, state, position);
    }
    NuvraEngine::Vector2 EndInvoke(System::IAsyncResult* result)
    {
        return Runtime::Unbox<NuvraEngine::Vector2>(System::AsyncResult::End(this, result));
    }
    static void RegisterClass(Runtime::ClassBuilder<OpenedPositionAdjuster>& builder);
};

class AtlasCompletedHandler final : public System::MulticastDelegate
{
public:
    System::IAsyncResult* BeginInvoke(AvatarAtlas* atlas, bool flag, System::AsyncCallback* callback, System::Object* state)
    {
        return System::AsyncResult::BeginTyped(this, callback, state, atlas, flag);
    }
    void EndInvoke(System::IAsyncResult* result) { System::AsyncResult::End(this, result); }
    static void RegisterClass(Runtime::ClassBuilder<AtlasCompletedHandler>& builder);
};

// The three object-pair callbacks and the serializer's error handler share one shape.
template <int Tag>
class ObjectPairDelegate final : public System::MulticastDelegate
{
public:
    System::IAsyncResult* BeginInvoke(System::Object* a, System::Object* b, System::AsyncCallback* callback, System::Object* state)
    {
        return System::AsyncResult::BeginTyped(this, callback, state, a, b);
    }
    void EndInvoke(System::IAsyncResult* result) { System::AsyncResult::End(this, result); }
    static void RegisterClass(Runtime::ClassBuilder<ObjectPairDelegate>& builder)
    {
        builder.template Method<&ObjectPairDelegate::BeginInvoke>("BeginInvoke");
        builder.template Method<&ObjectPairDelegate::EndInvoke>("EndInvoke");
    }
};
using SerializerErrorHandler = ObjectPairDelegate<0>;
using ObjectPairCallbackA = ObjectPairDelegate<1>;
using ObjectPairCallbackB = ObjectPairDelegate<2>;
using ObjectPairCallbackC = ObjectPairDelegate<3>;

class ObjectProducer final : public System::MulticastDelegate
{
public:
    System::IAsyncResult* BeginInvoke(System::AsyncCallback* callback, System::Object* state)
    {
        return System::AsyncResult::BeginTyped(this, callback, state);
    }
    System::Object* EndInvoke(System::IAsyncResult* result) { return System::AsyncResult::End(this, result); }
    static void RegisterClass(Runtime::ClassBuilder<ObjectProducer>& builder);
};

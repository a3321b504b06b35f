// The helpers the engine calls by name: attribute queries over a script class's chain,
// invocation by name, the start's lookup of both classes, and the resolution record.
#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/AttributeHelperEngine.h"
#include "engine/scripting/api/modules/Camera.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/MissingMethodException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/engine/scripting/api/EventTestScripts.h"

namespace
{
class HelpersApiTest : public ApiTest
{
protected:
    HelpersApiTest() { RegisterEventTestScripts(); }
    template <class T>
    static System::Type* TypeFor()
    {
        return System::Type::Of(Runtime::ClassOf<T>());
    }
};
} // namespace

TEST_F(HelpersApiTest, RequiredComponentsDependOnTheDepthOfTheClass)
{
    using NuvraEngine::AttributeHelperEngine;
    System::ArrayOf<System::Type*>* direct = AttributeHelperEngine::GetRequiredComponents(TypeFor<DirectRequirer>());
    ASSERT_NE(direct, nullptr);
    ASSERT_EQ(direct->GetLength(), 3);
    EXPECT_EQ(direct->At(0), TypeFor<NuvraEngine::Transform>());
    EXPECT_EQ(direct->At(1), nullptr);
    EXPECT_EQ(direct->At(2), nullptr);
    System::ArrayOf<System::Type*>* deep = AttributeHelperEngine::GetRequiredComponents(TypeFor<DeepRequirer>());
    ASSERT_NE(deep, nullptr);
    ASSERT_EQ(deep->GetLength(), 1);
    EXPECT_EQ(deep->At(0), TypeFor<NuvraEngine::Transform>());
    EXPECT_EQ(AttributeHelperEngine::GetRequiredComponents(TypeFor<PlainBase>()), nullptr);
    EXPECT_EQ(AttributeHelperEngine::GetRequiredComponents(nullptr), nullptr);
}

TEST_F(HelpersApiTest, SingleComponentNearestTheBaseWinsAndEditModeIsFound)
{
    using NuvraEngine::AttributeHelperEngine;
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeFor<SingleDerived>()),
              TypeFor<SingleBase>());
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(TypeFor<DeepRequirer>()), nullptr);
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(nullptr), nullptr);
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(TypeFor<EditModeScript>()));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(TypeFor<DeepRequirer>()));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(TypeFor<NuvraEngine::MonoBehaviour>()));
}

TEST_F(HelpersApiTest, InvokeMemberCallsByNameWithAtMostOneArgument)
{
    EventListener* listener = Add<EventListener>(NewObject("Listener"));
    NuvraEngine::SetupCoroutine::InvokeMember(listener, Text("OnNone"), nullptr);
    NuvraEngine::SetupCoroutine::InvokeMember(listener, Text("OnFloat"), Runtime::Box(2.5f));
    // Private methods too.
    NuvraEngine::SetupCoroutine::InvokeMember(listener, Text("OnString"), Text("x"));
    NuvraEngine::SetupCoroutine::InvokeStatic(TypeFor<EventListener>(), Text("OnStaticOnly"), nullptr);
    EXPECT_EQ(ApiCallLog(), (std::vector<std::string>{"none", "float 2.500000", "string x", "static"}));
    EXPECT_THROW(NuvraEngine::SetupCoroutine::InvokeMember(listener, Text("OnStaticOnly"), nullptr),
                 System::MissingMethodException*);
    EXPECT_THROW(NuvraEngine::SetupCoroutine::InvokeMember(nullptr, Text("OnNone"), nullptr),
                 System::NullReferenceException*);
}

TEST_F(HelpersApiTest, TheStartFindsBothHelperClasses)
{
    LogCapture log;
    ScriptingManager manager;
    manager.FillCommonTable();
    for (const CapturedMessage& message : log.Messages())
    {
        EXPECT_EQ(message.text.find("SetupCoroutine"), std::string::npos) << message.text;
        EXPECT_EQ(message.text.find("AttributeHelperEngine"), std::string::npos) << message.text;
        EXPECT_EQ(message.text.find("ISerializationCallbackReceiver"), std::string::npos) << message.text;
    }
    EXPECT_NE(manager.GetCommonMethod(kCommonMethod_SetupCoroutine_InvokeMember), nullptr);
    EXPECT_NE(manager.GetCommonMethod(kCommonMethod_AttributeHelperEngine_GetRequiredComponents), nullptr);
}

TEST_F(HelpersApiTest, ResolutionFormatsWidthHeightRate)
{
    NuvraEngine::Resolution resolution{1024, 768, 60};
    EXPECT_EQ(Utf8(resolution.ToString()), "1024 x 768 @ 60Hz");
}

TEST_F(HelpersApiTest, MouseHitInfoSendsComparesAndTellsWhetherBothAreAlive)
{
    using NuvraEngine::MouseHitInfo;
    NuvraEngine::GameObject* target = NewObject("Target");
    Add<EventListener>(target);
    NuvraEngine::Camera* camera = Add<NuvraEngine::Camera>(NewObject("Eye"));
    ASSERT_NE(camera, nullptr);
    const MouseHitInfo hit{target, camera};
    hit.SendMessage(Text("OnNone"));
    // No receiver is required: an unknown message logs nothing and calls nothing.
    hit.SendMessage(Text("OnMouseMissing"));
    EXPECT_EQ(ApiCallLog(), std::vector<std::string>({"none"}));

    EXPECT_TRUE(MouseHitInfo::op_Implicit(hit));
    EXPECT_FALSE(MouseHitInfo::op_Implicit(MouseHitInfo{target, nullptr}));
    EXPECT_TRUE(MouseHitInfo::Compare(hit, MouseHitInfo{target, camera}));
    EXPECT_FALSE(MouseHitInfo::Compare(hit, MouseHitInfo{target, nullptr}));
    EXPECT_TRUE(MouseHitInfo::Compare(MouseHitInfo{}, MouseHitInfo{}));

    // A destroyed camera is not alive, and compares equal to none.
    NuvraEngine::Object::DestroyImmediate(camera);
    EXPECT_FALSE(MouseHitInfo::op_Implicit(hit));
    EXPECT_TRUE(MouseHitInfo::Compare(hit, MouseHitInfo{target, nullptr}));
}

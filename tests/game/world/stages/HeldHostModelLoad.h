// Test support: a model loading for the model hosts (ModelHost::SetLoading(&HeldHostModelLoad::
// Loading())) that holds every load until the test lets them through (SetLetThrough(true)); a
// load let through puts an object named "Model<model id>" under its host and ends. A host's model
// is its last child (ModelOf). Register registers the load's class once, in the test's assembly
// of the name given. Header only; main thread.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/world/scene/ModelDesc.h"
#include "game/world/scene/ModelHost.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/String.h"

#include <string>

class HeldHostModelLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    HeldHostModelLoad() {}
    explicit HeldHostModelLoad(ModelHost* owner) : host(owner) {}

    bool MoveNext() override
    {
        if (!LetThrough())
            return true;
        const std::string name = "Model" + std::to_string(host->GetDescription()->modelId);
        Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(name.c_str()))
            ->get_transform()
            ->SetParent(host->get_CachedTransform(), false);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static bool& LetThrough()
    {
        static bool s_LetThrough = false;
        return s_LetThrough;
    }
    static void SetLetThrough(bool value) { LetThrough() = value; }
    static System::Collections::IEnumerator* Start(ModelHost* host, bool, int32_t) { return Runtime::New<HeldHostModelLoad>(host); }
    static NuvraEngine::GameObject* ModelOf(ModelHost* host)
    {
        NuvraEngine::Transform* self = host->get_CachedTransform();
        const int32_t count = self->get_childCount();
        return count > 0 ? self->GetChild(count - 1)->get_gameObject() : nullptr;
    }
    static const ModelHost::Loading& Loading()
    {
        static const ModelHost::Loading s_Loading{&HeldHostModelLoad::Start, &HeldHostModelLoad::ModelOf};
        return s_Loading;
    }
    static void Register(const char* assembly)
    {
        if (!Runtime::ClassOf<HeldHostModelLoad>()->IsRegistered())
            Runtime::RegisterClass<HeldHostModelLoad, System::Object>(Runtime::MetadataRegistry::CreateImage(assembly), "Tests",
                                                                  "HeldHostModelLoad");
    }

    static void RegisterClass(Runtime::ClassBuilder<HeldHostModelLoad>& builder)
    {
        builder.Field("host", &HeldHostModelLoad::host);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&HeldHostModelLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    ModelHost* host = nullptr;
};

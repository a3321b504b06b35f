/*
 * Leaves copies of a character's model behind it. AfterimageTrail keeps a fixed row of copies
 * following the owner, while FadingAfterimage drops still copies that fade and return to a pool.
 * Both build copies through Afterimages::MakeCopy and pose them bone by bone with CopyPose from
 * the owner's current skin. Each component owns its copies and materials and destroys them in
 * OnDestroy. The registration at the end also hands ActorBody the functions by which it starts and
 * stops the fading kind.
 */
#include "game/world/effects/afterimage/Afterimages.h"

#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/scene/ActorBody.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
using NuvraEngine::Transform;
using NuvraEngine::Vector3;

// The engine's own existence test; it is used before touching engine objects because they may be
// destroyed while still referenced.
bool Live(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

CharacterModel* ModelOf(ActorBody* owner)
{
    return Live(owner) ? owner->get_CachedGameObject()->GetComponentInChildren<CharacterModel>() : nullptr;
}

// Accepts null and half-destroyed copies. The material is reached through the renderer, so it is
// handled before the object that carries the renderer; destroying the object alone would not
// release it.
void DestroyCopy(AfterimageCopy* copy)
{
    if (copy == nullptr)
        return;
    if (Live(copy->Renderer) && Live(copy->Renderer->get_sharedMaterial()))
        NuvraEngine::Object::Destroy(copy->Renderer->get_sharedMaterial());
    if (Live(copy->Copy))
        NuvraEngine::Object::Destroy(copy->Copy);
}

// Gives the text before the first underscore: "a_b_c" gives "a", a name without one is returned
// whole, and a leading underscore gives an empty text.
std::string NamePrefix(System::String* name)
{
    const std::string text = System::String::ToUtf8(name);
    const size_t underscore = text.find('_');
    return underscore == std::string::npos ? text : text.substr(0, underscore);
}
} // namespace

// The object carrying the animator is the root that gets cloned, so the copy has the bones and the
// skin below it.
NuvraEngine::GameObject* Afterimages::ModelRoot(ActorBody* owner)
{
    CharacterModel* model = ModelOf(owner);
    if (!Live(model) || !Live(model->GetAnimator()))
        return nullptr;
    return model->GetAnimator()->get_gameObject();
}

// Looked up afresh on each call, so a model changed in the meantime is followed. Null when the
// owner, its model or the skin is missing.
NuvraEngine::SkinnedMeshRenderer* Afterimages::ModelSkin(ActorBody* owner)
{
    CharacterModel* model = ModelOf(owner);
    if (!Live(model) || !Live(model->GetModel()))
        return nullptr;
    return model->GetModel()->GetComponentInChildren<NuvraEngine::SkinnedMeshRenderer>();
}

// Returns null only for a dead root. The copy's Renderer may still be null if the model has no
// skin, which is why callers test it.
AfterimageCopy* Afterimages::MakeCopy(NuvraEngine::GameObject* modelRoot, Transform* under)
{
    if (!Live(modelRoot))
        return nullptr;
    auto* copy = Runtime::New<AfterimageCopy>();
    copy->Copy = NuvraEngine::Object::Instantiate<NuvraEngine::GameObject>(modelRoot);
    // A running animator would overwrite the bone poses that CopyPose writes.
    if (NuvraEngine::Animator* animator = copy->Copy->GetComponent<NuvraEngine::Animator>(); Live(animator))
        animator->set_enabled(false);
    copy->Copy->get_transform()->SetParent(under, true);
    copy->Renderer = copy->Copy->GetComponentInChildren<NuvraEngine::SkinnedMeshRenderer>();
    return copy;
}

// Copies the pose of everything below source onto the children of the same name below target; the
// two roots themselves are not written. Positions are in world space, so one delta suits all
// depths: a bone at (1, 2, 0) with delta (0, 0, -0.5) lands at (1, 2, -0.5).
void Afterimages::CopyPose(Transform* source, Transform* target, Vector3 delta)
{
    if (!Live(source) || !Live(target))
        return;
    for (int32_t i = 0; i < source->get_childCount(); ++i)
    {
        Transform* child = source->GetChild(i);
        Transform* match = nullptr;
        // The first child with the name is taken, so names must be unique among siblings for each
        // bone to get its own pose.
        for (int32_t j = 0; j < target->get_childCount() && match == nullptr; ++j)
            if (System::String::Equals(target->GetChild(j)->get_name(), child->get_name()))
                match = target->GetChild(j);
        // An unmatched bone is skipped together with everything below it.
        if (match == nullptr)
            continue;
        // The parent is placed before the recursion; moving it afterwards would carry its already
        // placed children along.
        match->set_position(child->get_position() + delta);
        match->set_rotation(child->get_rotation());
        match->set_localScale(child->get_localScale());
        CopyPose(child, match, delta);
    }
}

// Each call creates a new material that the caller must destroy.
NuvraEngine::Material* Afterimages::NewMaterial(NuvraEngine::Color color)
{
    auto* material = Runtime::New<NuvraEngine::Material>(NuvraEngine::Shader::Find(System::String::NewUtf8(kShaderName)));
    SetColor(material, color);
    return material;
}

void Afterimages::SetColor(NuvraEngine::Material* material, NuvraEngine::Color color)
{
    if (Live(material))
        material->SetColor(System::String::NewUtf8(kColorProperty), color);
}

// A dead material reads as fully transparent black, so callers need no test of their own.
NuvraEngine::Color Afterimages::GetColor(NuvraEngine::Material* material)
{
    return Live(material) ? material->GetColor(NuvraEngine::Shader::PropertyToID(System::String::NewUtf8(kColorProperty)))
                          : NuvraEngine::Color{0, 0, 0, 0};
}

// ---- AfterimageTrail ----

AfterimageTrail* AfterimageTrail::Create(ActorBody* owner, int32_t count, float spacing, float r, float g, float b, float a)
{
    if (!Live(owner))
        return nullptr;
    System::String* name = System::String::Concat(owner->get_CachedGameObject()->get_name(), System::String::NewUtf8(Afterimages::kTrailSuffix));
    auto* object = Runtime::New<NuvraEngine::GameObject>(name);
    auto* trail = object->AddComponent<AfterimageTrail>();
    // The settings are filled in after AddComponent, in time for Start, which the engine runs
    // later and which reads them.
    trail->Owner = owner;
    trail->Count = count;
    trail->Spacing = spacing;
    trail->Color = NuvraEngine::Color{r, g, b, a};
    return trail;
}

// Builds the whole row once. All copies share one material, so they have the same colour. If the
// owner has no model, the list is made but stays empty.
void AfterimageTrail::Start()
{
    Material = Afterimages::NewMaterial(Color);
    Copies = Runtime::New<System::Collections::Generic::List<AfterimageCopy*>>();
    NuvraEngine::GameObject* root = Afterimages::ModelRoot(Owner);
    for (int32_t i = 0; i < Count && Live(root); ++i)
    {
        AfterimageCopy* copy = Afterimages::MakeCopy(root, get_CachedTransform());
        if (Live(copy->Renderer))
            copy->Renderer->set_sharedMaterial(Material);
        Copies->Add(copy);
    }
}

// Runs after the frame's animation, so the copies take the pose the owner shows in this frame and
// not the previous one.
void AfterimageTrail::LateUpdate()
{
    if (Copies == nullptr || !Live(Owner))
        return;
    NuvraEngine::SkinnedMeshRenderer* skin = Afterimages::ModelSkin(Owner);
    Transform* owner = Owner->get_CachedTransform();
    for (int32_t i = 0; i < Copies->GetCount(); ++i)
    {
        AfterimageCopy* copy = Copies->Get(i);
        if (!Live(copy->Copy))
            continue;
        // The first copy is one spacing behind, not on the owner: with Spacing 0.5 the copies
        // stand 0.5, 1.0 and 1.5 back along its forward direction.
        const Vector3 offset = owner->get_forward() * (static_cast<float>(i + 1) * Spacing);
        copy->Copy->get_transform()->set_position(owner->get_position() - offset);
        copy->Copy->get_transform()->set_rotation(owner->get_rotation());
        // The bones are written in world space, so they need the same shift as the copy's root;
        // the subtraction from zero just negates the offset.
        if (Live(skin) && Live(copy->Renderer))
            Afterimages::CopyPose(skin->get_rootBone(), copy->Renderer->get_rootBone(), Vector3{0, 0, 0} - offset);
    }
}

void AfterimageTrail::OnDestroy()
{
    // Copies is null if the component is destroyed before Start has run.
    for (int32_t i = 0; Copies != nullptr && i < Copies->GetCount(); ++i)
        DestroyCopy(Copies->Get(i));
    if (Live(Material))
        NuvraEngine::Object::Destroy(Material);
}

int32_t AfterimageTrail::GetCopyCount() const
{
    return Copies != nullptr ? Copies->GetCount() : 0;
}

// Valid only after Start, with an index below GetCopyCount.
AfterimageCopy* AfterimageTrail::GetCopy(int32_t index) const
{
    return Copies->Get(index);
}

// ---- FadingAfterimage ----

FadingAfterimage* FadingAfterimage::Create(ActorBody* owner, float interval, float hold, float fade, float r, float g,
                                           float b, float a)
{
    NuvraEngine::SkinnedMeshRenderer* skin = Afterimages::ModelSkin(owner);
    // All requirements are checked before anything is created, so a refusal leaves no empty object
    // in the scene.
    if (!Live(Afterimages::ModelRoot(owner)) || !Live(skin) || !Live(skin->get_rootBone()))
        return nullptr;
    System::String* base = owner->GetName() != nullptr ? owner->GetName() : System::String::NewUtf8("");
    auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::Concat(base, System::String::NewUtf8(Afterimages::kFadingSuffix)));
    auto* fading = object->AddComponent<FadingAfterimage>();
    fading->Owner = owner;
    fading->Interval = interval;
    fading->Hold = hold;
    fading->Fade = fade;
    fading->Color = NuvraEngine::Color{r, g, b, a};
    // Must exist before Snap, whose first copy clones it.
    fading->Material = Afterimages::NewMaterial(fading->Color);
    fading->Snap();
    return fading;
}

// The three lists are created together, so testing Pool answers for all of them. Methods that may
// run first call this themselves.
void FadingAfterimage::EnsureLists()
{
    if (Pool != nullptr)
        return;
    Pool = Runtime::New<System::Collections::Generic::List<AfterimageCopy*>>();
    Active = Runtime::New<System::Collections::Generic::List<AfterimageCopy*>>();
    Ages = Runtime::New<System::Collections::Generic::List<float>>();
}

// Reuses the component and its pooled copies instead of building new ones. Copies already showing
// are kept and from now on age by the new hold and fade times, since Update reads these fields
// each frame.
void FadingAfterimage::Restart(float interval, float hold, float fade, float r, float g, float b, float a)
{
    EnsureLists();
    Timer = 0.0f;
    Interval = interval;
    Hold = hold;
    Fade = fade;
    for (int32_t i = 0; i < Pool->GetCount(); ++i)
        if (Live(Pool->Get(i)->Renderer))
            Afterimages::SetColor(Pool->Get(i)->Renderer->get_sharedMaterial(), NuvraEngine::Color{r, g, b, a});
    Stopped = false;
    // The first copy appears at once; the interval counts from here.
    Snap();
}

// Builds a copy and leaves it in the pool, where Take picks it up. Returns null when the owner's
// model is gone.
AfterimageCopy* FadingAfterimage::MakePooledCopy()
{
    AfterimageCopy* copy = Afterimages::MakeCopy(Afterimages::ModelRoot(Owner), get_CachedTransform());
    if (copy == nullptr)
        return nullptr;
    Transform* transform = copy->Copy->get_transform();
    // Walks backwards because DestroyImmediate removes a child at once, which would shift the
    // indexes still to come.
    for (int32_t i = transform->get_childCount() - 1; i >= 0; --i)
    {
        Transform* child = transform->GetChild(i);
        // Removal needs the full name to match, while hiding goes by the part before the
        // underscore and so covers a whole group of children.
        if (System::String::ToUtf8(child->get_name()) == Afterimages::kRemovedChild)
            NuvraEngine::Object::DestroyImmediate(child->get_gameObject());
        else if (NamePrefix(child->get_name()) == Afterimages::kHiddenPrefix)
            child->get_gameObject()->SetActive(false);
    }
    if (Live(copy->Renderer))
    {
        // Each copy needs its own material, because copies of different ages have different alpha
        // at the same moment.
        auto* own = Runtime::New<NuvraEngine::Material>(Material);
        Afterimages::SetColor(own, Color);
        copy->Renderer->set_sharedMaterial(own);
    }
    Pool->Add(copy);
    return copy;
}

// Takes the copy that has waited longest, building one only when the pool is empty, so the number
// of copies settles at the most ever shown together.
AfterimageCopy* FadingAfterimage::Take()
{
    EnsureLists();
    if (Pool->GetCount() == 0 && MakePooledCopy() == nullptr)
        return nullptr;
    AfterimageCopy* copy = Pool->Get(0);
    copy->Copy->SetActive(true);
    // The last fade left this material nearly transparent, so the full colour is put back before
    // reuse.
    if (Live(copy->Renderer))
        Afterimages::SetColor(copy->Renderer->get_sharedMaterial(), Color);
    Pool->RemoveAt(0);
    return copy;
}

// Moves the root first and then the bones, which are set in world space and would otherwise be
// dragged along by the root.
void FadingAfterimage::Place(AfterimageCopy* copy, Vector3 offset)
{
    Transform* owner = Owner->get_CachedTransform();
    copy->Copy->get_transform()->set_position(owner->get_position() - offset);
    copy->Copy->get_transform()->set_rotation(owner->get_rotation());
    NuvraEngine::SkinnedMeshRenderer* skin = Afterimages::ModelSkin(Owner);
    if (Live(skin) && Live(copy->Renderer))
        Afterimages::CopyPose(skin->get_rootBone(), copy->Renderer->get_rootBone(), Vector3{0, 0, 0} - offset);
}

// Leaves one copy in the owner's present pose. Active and Ages run in parallel: the age at an
// index belongs to the copy at that index, so both must be added to and removed from together.
void FadingAfterimage::Snap()
{
    if (!Live(Owner))
        return;
    AfterimageCopy* copy = Take();
    if (copy == nullptr)
        return;
    Place(copy, Vector3{0, 0, 0});
    Active->Add(copy);
    Ages->Add(0.0f);
}

// Hides the copy and keeps it for reuse; the caller must take it out of Active and Ages.
void FadingAfterimage::Recycle(AfterimageCopy* copy)
{
    if (Live(copy->Copy))
        copy->Copy->SetActive(false);
    Pool->Add(copy);
}

void FadingAfterimage::Update()
{
    if (!Live(Owner))
    {
        // Nothing is left to copy once the owner is gone; destroying the object leads to
        // OnDestroy, which clears the copies still fading.
        NuvraEngine::Object::Destroy(get_CachedGameObject());
        return;
    }
    EnsureLists();
    const float delta = NuvraEngine::Time::get_deltaTime();
    const float life = Hold + Fade;
    // The index advances only when a copy stays, because removal moves the next one into the same
    // place.
    for (int32_t i = 0; i < Active->GetCount();)
    {
        const float age = Ages->Get(i);
        if (age > life)
        {
            Recycle(Active->Get(i));
            Active->RemoveAt(i);
            Ages->RemoveAt(i);
            continue;
        }
        const float next = age + delta;
        Ages->Set(i, next);
        if (age >= Hold && Live(Active->Get(i)->Renderer))
        {
            // With Hold 0.2, Fade 0.4 and full alpha 1, a copy reaching age 0.4 gets 1 - 0.2 / 0.4
            // = 0.5. During the hold the colour is left alone.
            const float alpha = Color.a * (1.0f - (next - Hold) / Fade);
            Afterimages::SetColor(Active->Get(i)->Renderer->get_sharedMaterial(), NuvraEngine::Color{Color.r, Color.g, Color.b, alpha});
        }
        ++i;
    }
    // Stopping only prevents new copies; those already out have been aged above and fade to their
    // end.
    if (Stopped)
        return;
    // An interval of 0 means no repeats, just the copy made by Create or Restart. With interval
    // 0.25 and frames of 0.1 the timer reaches 0.3 on the third frame and the fourth makes the
    // copy.
    if (Timer > Interval && Interval != 0.0f)
    {
        Snap();
        Timer = 0.0f;
    }
    else
        Timer += delta;
}

// A copy is in either Pool or Active, so both lists are walked. The template material is on no
// copy and is destroyed separately.
void FadingAfterimage::OnDestroy()
{
    for (int32_t i = 0; Pool != nullptr && i < Pool->GetCount(); ++i)
        DestroyCopy(Pool->Get(i));
    for (int32_t i = 0; Active != nullptr && i < Active->GetCount(); ++i)
        DestroyCopy(Active->Get(i));
    if (Live(Material))
        NuvraEngine::Object::Destroy(Material);
}

// Zero before the lists exist, so it can be asked at any time.
int32_t FadingAfterimage::GetActiveCount() const
{
    return Active != nullptr ? Active->GetCount() : 0;
}

int32_t FadingAfterimage::GetPooledCount() const
{
    return Pool != nullptr ? Pool->GetCount() : 0;
}

// The index must be below GetActiveCount, which also guarantees that the list exists.
AfterimageCopy* FadingAfterimage::GetActive(int32_t index) const
{
    return Active->Get(index);
}

void AfterimageCopy::RegisterClass(Runtime::ClassBuilder<AfterimageCopy>& builder)
{
    builder.Field("Copy", &AfterimageCopy::Copy);
    builder.Field("Renderer", &AfterimageCopy::Renderer);
}

void AfterimageTrail::RegisterClass(Runtime::ClassBuilder<AfterimageTrail>& builder)
{
    builder.Field("Count", &AfterimageTrail::Count);
    builder.Field("Spacing", &AfterimageTrail::Spacing);
    builder.Field("Color", &AfterimageTrail::Color);
    builder.Field("Owner", &AfterimageTrail::Owner);
    builder.Field("Material", &AfterimageTrail::Material);
    builder.Field("Copies", &AfterimageTrail::Copies);
    builder.Method<&AfterimageTrail::Start>("Start");
    builder.Method<&AfterimageTrail::LateUpdate>("LateUpdate");
    builder.Method<&AfterimageTrail::OnDestroy>("OnDestroy");
}

// No Start is registered: Create has already done the set-up and made the first copy.
void FadingAfterimage::RegisterClass(Runtime::ClassBuilder<FadingAfterimage>& builder)
{
    builder.Field("Owner", &FadingAfterimage::Owner);
    builder.Field("Interval", &FadingAfterimage::Interval);
    builder.Field("Hold", &FadingAfterimage::Hold);
    builder.Field("Fade", &FadingAfterimage::Fade);
    builder.Field("Color", &FadingAfterimage::Color);
    builder.Field("Timer", &FadingAfterimage::Timer);
    builder.Field("Material", &FadingAfterimage::Material);
    builder.Field("Pool", &FadingAfterimage::Pool);
    builder.Field("Active", &FadingAfterimage::Active);
    builder.Field("Ages", &FadingAfterimage::Ages);
    builder.Field("Stopped", &FadingAfterimage::Stopped);
    builder.Method<&FadingAfterimage::Update>("Update");
    builder.Method<&FadingAfterimage::OnDestroy>("OnDestroy");
}

void RegisterAfterimageClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<AfterimageCopy, System::Object>(game, "", "AfterimageCopy");
    Runtime::RegisterClass<AfterimageTrail, CachedBehaviour>(game, "", "AfterimageTrail");
    Runtime::RegisterClass<FadingAfterimage, CachedBehaviour>(game, "", "FadingAfterimage");
    // The bodies' placement mode 1 leaves a white fading afterimage.
    ActorBody::AfterimageParts parts{};
    parts.prepare = [](ActorBody* body, CachedBehaviour* current, float interval, float hold,
                       float fade) -> CachedBehaviour* {
        // The cast gives null both for no component and for one of another type; either way a new
        // afterimage is created, which may itself be null when the body has no usable model.
        if (auto* fading = dynamic_cast<FadingAfterimage*>(current))
        {
            fading->Restart(interval, hold, fade, 1, 1, 1, 1);
            return fading;
        }
        return FadingAfterimage::Create(body, interval, hold, fade, 1, 1, 1, 1);
    };
    parts.stop = [](CachedBehaviour* afterimage) {
        // Anything other than a fading afterimage is ignored, null included.
        if (auto* fading = dynamic_cast<FadingAfterimage*>(afterimage))
            fading->Stop();
    };
    ActorBody::SetAfterimageParts(&parts);
}

#include "game/world/scene/HeadLabel.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "game/data/records/ActorInfo.h"
#include "game/world/scene/ActorBody.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Stack.h"
#include "platform/runtime/System/String.h"


using NuvraEngine::Vector3;

void HeadLabel::Bind(ActorBody* value, uint8_t labelKind)
{
    owner = value;
    kind = labelKind;
    RefreshName(false);
    RefreshTitle(true);
}

void HeadLabel::FollowOwner()
{
    if (!get_CachedGameObject()->get_activeSelf() || !NuvraEngine::Object::op_Implicit(owner))
        return;
    NuvraEngine::GameObject* anchor = owner->GetHeadAnchor();
    if (!NuvraEngine::Object::op_Implicit(anchor) || !anchor->get_activeInHierarchy())
        return;
    NuvraEngine::Transform* transform = get_CachedTransform();
    transform->set_position(anchor->get_transform()->get_position());
    NuvraEngine::Camera* camera = NuvraEngine::Camera::get_main();
    if (NuvraEngine::Object::op_Implicit(camera))
        transform->set_eulerAngles(camera->get_transform()->get_eulerAngles());
}

void HeadLabel::RefreshName(bool relayout)
{
    ActorInfo* info = NuvraEngine::Object::op_Implicit(owner) ? owner->GetInfo() : nullptr;
    nameText = info != nullptr ? info->Name : nullptr;
    if (relayout)
        ++layouts;
}

void HeadLabel::RefreshTitle(bool relayout)
{
    ActorInfo* info = NuvraEngine::Object::op_Implicit(owner) ? owner->GetInfo() : nullptr;
    titleText = info != nullptr ? info->Title : nullptr;
    titleShown = titleText != nullptr && titleText->GetLength() > 0;
    if (relayout)
        ++layouts;
}

void HeadLabel::ShowTitleId(int32_t id, bool relayout)
{
    titleId = id;
    if (relayout)
        ++layouts;
}

void HeadLabel::SetMarkMode(uint8_t mode, bool hidden)
{
    markMode = mode;
    markHidden = hidden;
}

void HeadLabel::ShowSpeech(int32_t kindOfSpeech, System::String* text, float seconds)
{
    speechKind = kindOfSpeech;
    speechText = text;
    speechLeft = seconds > 0.0f ? seconds : 0.0f;
    if (text == nullptr)
        return;
    speechWide = text->GetLength() > kShortSpeech;
    if (kindOfSpeech != 0 && kindOfSpeech != speechStyle)
        speechStyle = kindOfSpeech;
    ++layouts;
}

bool HeadLabel::IsBound() const
{
    return NuvraEngine::Object::op_Implicit(owner);
}

void HeadLabel::SetIcon(bool relayout, bool hidden, uint8_t id)
{
    iconShown = id != 0 && id != kNoIcon && !hidden;
    if (relayout)
        ++layouts;
    SetIconSprite(id, hidden);
}

void HeadLabel::SetIconSprite(uint8_t id, bool hidden)
{
    if (!IsBound())
        return;
    if (hidden)
    {
        iconShown = false;
        return;
    }
    if (id == iconId)
        return;
    iconId = id;
    if (id == 0 || id == kNoIcon)
    {
        iconId = 0;
        iconShown = false;
        return;
    }
    iconShown = true;
}

void HeadLabel::SetHpBarWanted(bool value)
{
    if (value == hpBarWanted)
        return;
    hpBarWanted = value;
    hpBarShown = IsBound() && hpBarWanted;
    if (hpBarShown)
        ++layouts;
}

void HeadLabel::SetHpFill(bool relayout, float value)
{
    hpBarShown = true;
    if (hpFill == value)
        return;
    if (relayout)
        ++layouts;
    hpFrom = hpFill;
    hpTo = value;
    hpSeconds = kFillSeconds;
    hpElapsed = 0.0f;
    hpHideAtEnd = false;
}

void HeadLabel::AnimateHpFill(float value, float seconds)
{
    if (hpFill == value)
        return;
    hpBarShown = true;
    ++layouts;
    hpFrom = hpFill;
    hpTo = value;
    hpSeconds = seconds * kFillSeconds;
    hpElapsed = 0.0f;
    hpHideAtEnd = true;
}

void HeadLabel::StepHpFill(float deltaTime)
{
    if (hpFill == hpTo && hpElapsed >= hpSeconds)
        return;
    hpElapsed += deltaTime;
    if (hpElapsed >= hpSeconds || hpSeconds <= 0.0f)
    {
        hpFill = hpTo;
        hpElapsed = hpSeconds;
        if (hpHideAtEnd)
            hpBarShown = false;
        hpHideAtEnd = false;
        return;
    }
    hpFill = hpFrom + (hpTo - hpFrom) * (hpElapsed / hpSeconds);
}

void HeadLabel::Update()
{
    StepHpFill(NuvraEngine::Time::get_deltaTime());
    if (speechLeft <= 0.0f)
        return;
    speechLeft -= NuvraEngine::Time::get_deltaTime();
    if (speechLeft <= 0.0f)
    {
        speechLeft = 0.0f;
        speechText = nullptr;
    }
}

void HeadLabel::Clear()
{
    owner = nullptr;
    kind = 0;
    nameText = nullptr;
    titleText = nullptr;
    titleShown = false;
    titleId = 0;
    markMode = 0;
    markHidden = false;
    speechText = nullptr;
    speechKind = 0;
    speechLeft = 0.0f;
    iconId = 0;
    iconShown = false;
    speechWide = false;
    speechStyle = 0;
    hpBarWanted = false;
    hpBarShown = false;
    hpFill = hpFrom = hpTo = 1.0f;
    hpSeconds = hpElapsed = 0.0f;
    hpHideAtEnd = false;
}

void HeadLabel::RegisterClass(Runtime::ClassBuilder<HeadLabel>& builder)
{
    builder.Field("owner", &HeadLabel::owner);
    builder.Field("kind", &HeadLabel::kind);
    builder.Field("nameText", &HeadLabel::nameText);
    builder.Field("titleText", &HeadLabel::titleText);
    builder.Field("titleShown", &HeadLabel::titleShown);
    builder.Field("titleId", &HeadLabel::titleId);
    builder.Field("markMode", &HeadLabel::markMode);
    builder.Field("markHidden", &HeadLabel::markHidden);
    builder.Field("speechText", &HeadLabel::speechText);
    builder.Field("speechKind", &HeadLabel::speechKind);
    builder.Field("speechLeft", &HeadLabel::speechLeft);
    builder.Field("layouts", &HeadLabel::layouts);
    builder.Field("iconId", &HeadLabel::iconId);
    builder.Field("iconShown", &HeadLabel::iconShown);
    builder.Field("speechWide", &HeadLabel::speechWide);
    builder.Field("speechStyle", &HeadLabel::speechStyle);
    builder.Field("hpBarWanted", &HeadLabel::hpBarWanted);
    builder.Field("hpBarShown", &HeadLabel::hpBarShown);
    builder.Field("hpFill", &HeadLabel::hpFill);
    builder.Field("hpFrom", &HeadLabel::hpFrom);
    builder.Field("hpTo", &HeadLabel::hpTo);
    builder.Field("hpSeconds", &HeadLabel::hpSeconds);
    builder.Field("hpElapsed", &HeadLabel::hpElapsed);
    builder.Field("hpHideAtEnd", &HeadLabel::hpHideAtEnd);
    builder.Method<&HeadLabel::Update>("Update");
}

namespace
{
// The kept labels live under the root; a destroyed root (a test's end) starts the pool anew.
NuvraEngine::GameObject* s_Root = nullptr;
System::Collections::Generic::Stack<HeadLabel*>* s_Kept = nullptr;
uint32_t s_Handles[2] = {0, 0};

void Hold(uint32_t& handle, System::Object* target)
{
    if (handle != 0)
        Runtime::GCHandle::Free(handle);
    handle = Runtime::GCHandle::New(target);
}

NuvraEngine::Transform* Root()
{
    if (!NuvraEngine::Object::op_Implicit(s_Root))
    {
        s_Root = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(HeadLabelMgr::kRootName));
        NuvraEngine::Object::DontDestroyOnLoad(s_Root);
        s_Kept = Runtime::New<System::Collections::Generic::Stack<HeadLabel*>>();
        Hold(s_Handles[0], s_Root);
        Hold(s_Handles[1], s_Kept);
    }
    return s_Root->get_transform();
}
} // namespace

HeadLabel* HeadLabelMgr::Spawn(ActorBody* owner, bool visible, uint8_t kind)
{
    NuvraEngine::Transform* root = Root();
    HeadLabel* label = nullptr;
    while (label == nullptr && s_Kept->GetCount() > 0)
    {
        HeadLabel* kept = s_Kept->Pop();
        if (NuvraEngine::Object::op_Implicit(kept))
            label = kept;
    }
    if (label == nullptr)
    {
        auto* object = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8(kLabelName));
        object->get_transform()->SetParent(root);
        label = object->AddComponent<HeadLabel>();
    }
    label->Clear();
    NuvraEngine::Transform* transform = label->get_CachedTransform();
    transform->set_localPosition(Vector3{});
    transform->set_localScale(Vector3{HeadLabel::kScale, HeadLabel::kScale, HeadLabel::kScale});
    label->get_CachedGameObject()->SetActive(visible);
    label->Bind(owner, kind);
    return label;
}

void HeadLabelMgr::Release(HeadLabel* label)
{
    if (!NuvraEngine::Object::op_Implicit(label))
        return;
    NuvraEngine::Transform* root = Root();
    label->Clear();
    label->get_CachedTransform()->SetParent(root);
    label->get_CachedGameObject()->SetActive(false);
    if (s_Kept->GetCount() >= kKeptLabels)
        NuvraEngine::Object::Destroy(label->get_CachedGameObject());
    else
        s_Kept->Push(label);
}

int32_t HeadLabelMgr::GetKeptCount()
{
    Root();
    return s_Kept->GetCount();
}

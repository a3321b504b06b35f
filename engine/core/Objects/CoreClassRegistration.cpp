// The engine core's class registration list: one line per class of engine/core. The order of the
// lines does not matter; `InitializeClassRegistry` registers in ascending class-ID order.
#include "engine/core/Objects/ClassRegistry.h"

#include "engine/core/Objects/Behaviour.h"
#include "engine/core/Objects/Component.h"
#include "engine/core/Objects/DelayedCallManager.h"
#include "engine/core/Objects/EditorExtension.h"
#include "engine/core/Objects/GameManager.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/GlobalGameManager.h"
#include "engine/core/Objects/InputManager.h"
#include "engine/core/Objects/LevelGameManager.h"
#include "engine/core/Objects/NamedObject.h"
#include "engine/core/Objects/PlayerSettings.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/core/Objects/RectTransform.h"
#include "engine/core/Objects/TagManager.h"
#include "engine/core/Objects/TextAsset.h"
#include "engine/core/Objects/TimeManager.h"
#include "engine/core/Objects/Transform.h"

void RegisterCoreClassCallbacks()
{
    using namespace Nuvra;
    RegisterClassCallback(LevelGameManager::kClassID, &LevelGameManager::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(GlobalGameManager::kClassID, &GlobalGameManager::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(GameManager::kClassID, &GameManager::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(EditorExtension::kClassID, &EditorExtension::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(NamedObject::kClassID, &NamedObject::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(InputManager::kClassID, &InputManager::RegisterClassRecord, &InputManager::InitializeClass,
                          nullptr, &InputManager::CleanupClass);
    RegisterClassCallback(TagManager::kClassID, &TagManager::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(PlayerSettings::kClassID, &PlayerSettings::RegisterClassRecord,
                          &PlayerSettings::RegisterOldFieldNames, &PlayerSettings::ApplyDefaultCursor,
                          &PlayerSettings::CleanupClass);
    RegisterClassCallback(QualitySettings::kClassID, &QualitySettings::RegisterClassRecord,
                          &QualitySettings::InitializeClass, nullptr, &QualitySettings::CleanupClass);
    RegisterClassCallback(TextAsset::kClassID, &TextAsset::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(TimeManager::kClassID, &TimeManager::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(DelayedCallManager::kClassID, &DelayedCallManager::RegisterClassRecord, nullptr, nullptr,
                          nullptr);
    RegisterClassCallback(GameObject::kClassID, &GameObject::RegisterClassRecord, &GameObject::InitializeClass, nullptr,
                          &GameObject::CleanupClass);
    RegisterClassCallback(Component::kClassID, &Component::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(Behaviour::kClassID, &Behaviour::RegisterClassRecord, &Behaviour::InitializeClass, nullptr,
                          &Behaviour::CleanupClass);
    RegisterClassCallback(Transform::kClassID, &Transform::RegisterClassRecord, nullptr, nullptr, nullptr);
    RegisterClassCallback(UI::RectTransform::kClassID, &UI::RectTransform::RegisterClassRecord,
                          &UI::RectTransform::InitializeClass, nullptr, &UI::RectTransform::CleanupClass);
}

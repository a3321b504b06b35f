/*
 * Brings the dialog's game object into line with the record on each call by resolving the stored
 * ID afresh, so a dialog that has gone away in the meantime is built again while the request
 * stands.
 */
#include "engine/scripting/UserAuthorizationDialog.h"

#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Utilities/UserAuthorization.h"
#include "engine/scripting/MonoBehaviour.h"

namespace
{
constexpr uint32_t kDialogHideFlags = 1;

Nuvra::MonoBehaviour* FirstBehaviour(const Nuvra::GameObject& gameObject)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (gameObject.GetComponentClassIDAtIndex(i) == Nuvra::MonoBehaviour::kClassID)
            return static_cast<Nuvra::MonoBehaviour*>(gameObject.GetComponentPtrAtIndex(i));
    return nullptr;
}

Nuvra::GameObject* ExistingDialog(const UserAuthorizationState& state)
{
    if (state.dialogInstanceID == 0)
        return nullptr;
    Nuvra::Object* object = Nuvra::Object::IDToPointer(state.dialogInstanceID);
    // The class test must precede the cast, since an ID may resolve to an object of another class.
    return object != nullptr && object->GetClassID() == Nuvra::GameObject::kClassID
               ? static_cast<Nuvra::GameObject*>(object)
               : nullptr;
}
} // namespace

Nuvra::MonoBehaviour* UserAuthorizationDialog::Update(UserAuthorizationState& state)
{
    Nuvra::GameObject* dialog = ExistingDialog(state);
    if (state.dialogRequested == 0)
    {
        if (dialog != nullptr)
            DestroyObjectHighLevel(dialog);
        // Cleared even when nothing was found, so a stale ID is not looked up again.
        state.dialogInstanceID = 0;
        return nullptr;
    }
    if (dialog == nullptr)
    {
        const char* components[] = {"Transform", "UserAuthorizationDialog", nullptr};
        dialog = CreateGameObject("", components);
        state.dialogInstanceID = dialog->GetInstanceID();
        dialog->SetHideFlags(kDialogHideFlags);
    }
    // Searched on each call, because the record keeps no pointer to the behaviour.
    return FirstBehaviour(*dialog);
}

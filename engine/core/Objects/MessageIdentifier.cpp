/*
 * Defines the built-in messages as global objects and gathers their addresses in one table. The
 * objects are not const because the -1 in each is replaced by a real ID at start-up, and
 * MessageForwarder registers and dispatches by that ID. A handler registered while the ID is still
 * -1 is silently dropped, and a message sent with -1 can reach only a general handler, so the IDs
 * must be assigned before either happens. A new message needs a definition, a table entry and a
 * matching kBuiltinMessageCount.
 */
#include "engine/core/Objects/MessageIdentifier.h"

// Name, script parameter class, message ID (assigned at start-up), parameter type, options.
MessageIdentifier kOnTriggerEnter = {"OnTriggerEnter", nullptr, -1, 56, 1};
// The three 3D trigger messages share parameter type 56, so a handler serving several of them can
// tell them apart only by the message ID it receives.
MessageIdentifier kOnTriggerExit = {"OnTriggerExit", nullptr, -1, 56, 1};
MessageIdentifier kOnTriggerStay = {"OnTriggerStay", nullptr, -1, 56, 1};
// Collision messages carry a different argument, 100004, from the trigger messages' 56, so one
// handler cannot read both kinds of data the same way.
MessageIdentifier kOnCollisionEnter = {"OnCollisionEnter", nullptr, -1, 100004, 1};
MessageIdentifier kOnCollisionExit = {"OnCollisionExit", nullptr, -1, 100004, 1};
MessageIdentifier kOnCollisionStay = {"OnCollisionStay", nullptr, -1, 100004, 1};
// The 2D messages have IDs and parameter types of their own (100007 for collisions, 53 for
// triggers). A handler registered under a 3D message's ID is not found for its 2D counterpart.
MessageIdentifier kOnCollisionEnter2D = {"OnCollisionEnter2D", nullptr, -1, 100007, 1};
MessageIdentifier kOnCollisionExit2D = {"OnCollisionExit2D", nullptr, -1, 100007, 1};
MessageIdentifier kOnCollisionStay2D = {"OnCollisionStay2D", nullptr, -1, 100007, 1};
MessageIdentifier kOnTriggerEnter2D = {"OnTriggerEnter2D", nullptr, -1, 53, 1};
MessageIdentifier kOnTriggerExit2D = {"OnTriggerExit2D", nullptr, -1, 53, 1};
MessageIdentifier kOnTriggerStay2D = {"OnTriggerStay2D", nullptr, -1, 53, 1};
MessageIdentifier kOnJointBreak = {"OnJointBreak", nullptr, -1, 100002, 1};
MessageIdentifier kOnTransformChanged = {"OnTransformChanged", nullptr, -1, 100000, 0};
// Parameter type 0 means any to MessageForwarder and is also the type of a default-constructed
// MessageData, so these messages ask for no particular argument.
MessageIdentifier kOnBeforeTransformParentChanged = {"OnBeforeTransformParentChanged", nullptr, -1, 0, 1};
MessageIdentifier kOnTransformParentChanged = {"OnTransformParentChanged", nullptr, -1, 0, 1};
MessageIdentifier kOnTransformChildrenChanged = {"OnTransformChildrenChanged", nullptr, -1, 0, 1};
MessageIdentifier kOnParticleCollision = {"OnParticleCollision", nullptr, -1, 1, 1};
MessageIdentifier kOnDidModifyMeshValidity = {"OnDidModifyMeshValidity", nullptr, -1, 0, 0};
// The one mesh message here with a specific parameter type; the other three use 0.
MessageIdentifier kOnDidModifyMeshDelete = {"OnDidModifyMeshDelete", nullptr, -1, 43, 0};
MessageIdentifier kOnDidModifyMeshBounds = {"OnDidModifyMeshBounds", nullptr, -1, 0, 0};
MessageIdentifier kOnDidModifyMesh = {"OnDidModifyMesh", nullptr, -1, 0, 0};
MessageIdentifier kOnLayersChanged = {"OnLayersChanged", nullptr, -1, 0, 0};
// The 2 here is in the options field, and no other entry has that value there. In the two entries
// below, the 2 is the parameter type and the options are 0, so the fields must not be mixed up
// when copying a line.
MessageIdentifier kOnDestroyedComponent = {"OnDestroyedComponent", nullptr, -1, 0, 2};
MessageIdentifier kOnDidAddComponent = {"OnDidAddComponent", nullptr, -1, 2, 0};
MessageIdentifier kOnDidRemoveComponent = {"OnDidRemoveComponent", nullptr, -1, 2, 0};
MessageIdentifier kOnBecameVisible = {"OnBecameVisible", nullptr, -1, 0, 1};
MessageIdentifier kOnBecameInvisible = {"OnBecameInvisible", nullptr, -1, 0, 1};
// These four rendering messages differ from the visibility pair above in their options, 5 instead
// of 1, and not in their parameter type, which is 0 for all six.
MessageIdentifier kOnWillRenderObject = {"OnWillRenderObject", nullptr, -1, 0, 5};
MessageIdentifier kOnPreCull = {"OnPreCull", nullptr, -1, 0, 5};
MessageIdentifier kOnPostRender = {"OnPostRender", nullptr, -1, 0, 5};
MessageIdentifier kOnPreRender = {"OnPreRender", nullptr, -1, 0, 5};
MessageIdentifier kOnControllerColliderHit = {"OnControllerColliderHit", nullptr, -1, 100003, 1};
MessageIdentifier kOnAnimatorMove = {"OnAnimatorMove", nullptr, -1, 0, 5};
// A separate message from kOnAnimatorMove, with its own ID and with parameter type 100006 instead
// of 0. Registering for one does not register for the other.
MessageIdentifier kOnAnimatorMoveBuiltin = {"OnAnimatorMoveBuiltin", nullptr, -1, 100006, 0};
MessageIdentifier kOnAnimatorIK = {"OnAnimatorIK", nullptr, -1, 100000, 5};
MessageIdentifier kForceRecreateCollider = {"ForceRecreateCollider", nullptr, -1, 0, 0};
// Wherever a script parameter class is named, the parameter type is 100000. The reverse does not
// hold: kOnLevelWasLoaded uses 100000 with no class, so the type alone does not tell which script
// class applies.
MessageIdentifier kOnServerInitialized = {"OnServerInitialized", "NetworkPlayer", -1, 100000, 1};
MessageIdentifier kOnPlayerConnected = {"OnPlayerConnected", "NetworkPlayer", -1, 100000, 1};
// Unlike the connection messages around it, this one has parameter type 0 and no script class.
MessageIdentifier kOnConnectedToServer = {"OnConnectedToServer", nullptr, -1, 0, 1};
MessageIdentifier kOnPlayerDisconnected = {"OnPlayerDisconnected", "NetworkPlayer", -1, 100000, 1};
MessageIdentifier kOnDisconnectedFromServer = {"OnDisconnectedFromServer", "NetworkDisconnection", -1, 100000, 1};
MessageIdentifier kOnFailedToConnect = {"OnFailedToConnect", "NetworkConnectionError", -1, 100000, 1};
MessageIdentifier kOnFailedToConnectToMasterServer = {"OnFailedToConnectToMasterServer", "NetworkConnectionError", -1, 100000, 1};
MessageIdentifier kOnDisconnectedFromMasterServer = {"OnDisconnectedFromMasterServer", "NetworkDisconnection", -1, 100000, 1};
MessageIdentifier kOnMasterServerEvent = {"OnMasterServerEvent", "MasterServerEvent", -1, 100000, 1};
MessageIdentifier kOnLevelWasLoaded = {"OnLevelWasLoaded", nullptr, -1, 100000, 1};
MessageIdentifier kOnApplicationPause = {"OnApplicationPause", nullptr, -1, 100001, 1};
MessageIdentifier kOnApplicationFocus = {"OnApplicationFocus", nullptr, -1, 100001, 1};
MessageIdentifier kOnApplicationQuit = {"OnApplicationQuit", nullptr, -1, 0, 1};
MessageIdentifier kOnTerrainChanged = {"OnTerrainChanged", "TerrainChangedFlags", -1, 100000, 1};
MessageIdentifier kOnDidModifyAnimatorController = {"OnDidModifyAnimatorController", nullptr, -1, 0, 0};
MessageIdentifier kOnDidModifyMotion = {"OnDidModifyMotion", nullptr, -1, 0, 0};
MessageIdentifier kOnDidDeleteMotion = {"OnDidDeleteMotion", nullptr, -1, 0, 0};
// The only entry with options 4.
MessageIdentifier kOnDidVelocityChange = {"OnDidVelocityChange", nullptr, -1, 100005, 4};
MessageIdentifier kOnDidModifyAvatar = {"OnDidModifyAvatar", nullptr, -1, 0, 0};
MessageIdentifier kOnRectTransformRemoved = {"OnRectTransformRemoved", nullptr, -1, 0, 1};
MessageIdentifier kOnDidModifyAudioMixer = {"OnDidModifyAudioMixer", nullptr, -1, 0, 0};
MessageIdentifier kOnChangeAudioMixerFloat = {"OnChangeAudioMixerFloat", nullptr, -1, 100008, 0};
// The mute, solo and two bypass messages share parameter type 100009, so only the message ID says
// which setting changed. The float message above uses 100008 and its data must be read
// differently.
MessageIdentifier kOnChangeAudioMixerMute = {"OnChangeAudioMixerMute", nullptr, -1, 100009, 0};
MessageIdentifier kOnChangeAudioMixerSolo = {"OnChangeAudioMixerSolo", nullptr, -1, 100009, 0};
MessageIdentifier kOnChangeAudioMixerBypassGroupEffects = {"OnChangeAudioMixerBypassGroupEffects", nullptr, -1, 100009, 0};
MessageIdentifier kOnChangeAudioMixerBypassSingleEffect = {"OnChangeAudioMixerBypassSingleEffect", nullptr, -1, 100009, 0};
MessageIdentifier kOnRectTransformDimensionsChange = {"OnRectTransformDimensionsChange", nullptr, -1, 0, 1};
MessageIdentifier kOnMovieEvent = {"OnMovieEvent", nullptr, -1, 100000, 1};
MessageIdentifier kOnCanvasGroupChanged = {"OnCanvasGroupChanged", nullptr, -1, 0, 1};
MessageIdentifier kOnCanvasHierarchyChanged = {"OnCanvasHierarchyChanged", nullptr, -1, 0, 1};
// Both billboard messages expect parameter type 226, whereas of the mesh pair only
// kOnDidModifyMeshDelete has a specific type and kOnDidModifyMeshBounds has 0.
MessageIdentifier kOnDidDeleteBillboard = {"OnDidDeleteBillboard", nullptr, -1, 226, 0};
MessageIdentifier kOnDidModifyBillboardBounds = {"OnDidModifyBillboardBounds", nullptr, -1, 226, 0};

namespace
{
// Lists the messages in the order of their definitions above. The array has a fixed size, so an
// entry too many fails to compile, but one too few leaves a null pointer at the end for whoever
// walks the table.
MessageIdentifier* const kBuiltinMessages[kBuiltinMessageCount] = {
    &kOnTriggerEnter,
    &kOnTriggerExit,
    &kOnTriggerStay,
    &kOnCollisionEnter,
    &kOnCollisionExit,
    &kOnCollisionStay,
    &kOnCollisionEnter2D,
    &kOnCollisionExit2D,
    &kOnCollisionStay2D,
    &kOnTriggerEnter2D,
    &kOnTriggerExit2D,
    &kOnTriggerStay2D,
    &kOnJointBreak,
    &kOnTransformChanged,
    &kOnBeforeTransformParentChanged,
    &kOnTransformParentChanged,
    &kOnTransformChildrenChanged,
    &kOnParticleCollision,
    &kOnDidModifyMeshValidity,
    &kOnDidModifyMeshDelete,
    &kOnDidModifyMeshBounds,
    &kOnDidModifyMesh,
    &kOnLayersChanged,
    &kOnDestroyedComponent,
    &kOnDidAddComponent,
    &kOnDidRemoveComponent,
    &kOnBecameVisible,
    &kOnBecameInvisible,
    &kOnWillRenderObject,
    &kOnPreCull,
    &kOnPostRender,
    &kOnPreRender,
    &kOnControllerColliderHit,
    &kOnAnimatorMove,
    &kOnAnimatorMoveBuiltin,
    &kOnAnimatorIK,
    &kForceRecreateCollider,
    &kOnServerInitialized,
    &kOnPlayerConnected,
    &kOnConnectedToServer,
    &kOnPlayerDisconnected,
    &kOnDisconnectedFromServer,
    &kOnFailedToConnect,
    &kOnFailedToConnectToMasterServer,
    &kOnDisconnectedFromMasterServer,
    &kOnMasterServerEvent,
    &kOnLevelWasLoaded,
    &kOnApplicationPause,
    &kOnApplicationFocus,
    &kOnApplicationQuit,
    &kOnTerrainChanged,
    &kOnDidModifyAnimatorController,
    &kOnDidModifyMotion,
    &kOnDidDeleteMotion,
    &kOnDidVelocityChange,
    &kOnDidModifyAvatar,
    &kOnRectTransformRemoved,
    &kOnDidModifyAudioMixer,
    &kOnChangeAudioMixerFloat,
    &kOnChangeAudioMixerMute,
    &kOnChangeAudioMixerSolo,
    &kOnChangeAudioMixerBypassGroupEffects,
    &kOnChangeAudioMixerBypassSingleEffect,
    &kOnRectTransformDimensionsChange,
    &kOnMovieEvent,
    &kOnCanvasGroupChanged,
    &kOnCanvasHierarchyChanged,
    &kOnDidDeleteBillboard,
    &kOnDidModifyBillboardBounds,
};
} // namespace

// Callers cannot change the table itself but can write to the messages it points to, which is what
// lets IDs be filled in through it. The length is not returned; it is kBuiltinMessageCount.
MessageIdentifier* const* GetBuiltinMessageIdentifiers()
{
    return kBuiltinMessages;
}

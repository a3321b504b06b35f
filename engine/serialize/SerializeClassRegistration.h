// The class registration list of the serialization layer's engine classes (the managers and
// assets of engine/serialize). Called at start-up after `RegisterCoreClassCallbacks` and before
// `InitializeClassRegistry`.
#pragma once

void RegisterSerializeClassCallbacks();

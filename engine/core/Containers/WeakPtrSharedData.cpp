/*
 * Defines the record's virtual destructor, which has no work of its own.
 */
#include "engine/core/Containers/WeakPtrSharedData.h"

WeakPtrSharedData::~WeakPtrSharedData() = default;

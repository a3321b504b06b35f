/*
 * Defines the store interface's virtual destructor once, outside the header.
 */
#include "engine/core/Utilities/PlayerPrefsStore.h"

PlayerPrefsStore::~PlayerPrefsStore() = default;

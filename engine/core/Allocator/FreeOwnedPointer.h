// Frees the block held by an owning pointer slot and clears the slot, so a second call does
// nothing. `FreeOwnedPointer` frees under label 97 "TempAlloc" (on the thread that allocated the
// block); `FreeOwnedUtilityPointer` under label 63 "Utility". A null slot or a slot holding null
// does nothing.
#pragma once

void FreeOwnedPointer(void** slot);
void FreeOwnedUtilityPointer(void** slot);

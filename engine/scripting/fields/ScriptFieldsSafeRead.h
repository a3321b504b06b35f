// The operations of the safe read of script fields (transfer kind 5, SafeReadTransfer): every
// field is looked up by name in the stored type tree of the object. A field stored with the
// requested type is read at its stored position (byte-reversed when the data has the other
// byte order); one stored with another primitive type is converted through the conversion
// table when the pair has a conversion and otherwise keeps its value (a string becomes empty,
// an array element 0); an absent field keeps its value. Compound values (value classes, arrays
// and Lists, references, curves, gradients, rect offsets, GUI styles, nested classes) accept any
// stored type name and are read member by member. A boolean (alone or in an array) keeps 0 or 1
// whatever byte the data stores.
//
// Arrays whose stored element has a fixed size and no alignment are read by element position
// (first byte + size × index, always inside the object); others element by element. Stored
// counts are bounded by the bytes left before anything is sized (SafeReadTransfer).
//
// Register once at start-up on the main thread; the operations then run on the reading thread.
#pragma once

// Installs the safe-read table into the script-field framework.
void RegisterSafeReadScriptFieldOperations();

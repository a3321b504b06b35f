// The operations of the streamed read of script fields (transfer kind 1, StreamReadTransfer):
// each command of a script class's read list takes its field from the stream in the layout the
// streamed write produces and puts it into the managed instance in place. Value fields receive
// the stored bits unchanged; strings become new managed strings (UTF-8 up to the first zero
// byte; never null after a read); arrays, Lists and the objects behind curve, gradient, rect
// offset and GUI style fields are reused when their shape matches and created otherwise (a style
// read calls its "InternalOnAfterDeserialize", once per element for arrays); object references
// become the managed wrappers of the engine objects (null when the ID resolves to nothing, to an
// object without wrapper, or to an object whose managed class does not fit the field).
//
// Damaged data: element counts and string lengths are bounded by the bytes left in the object
// before anything is allocated; a count that does not fit (2^31 and beyond included) is read as
// 0, the stream is reported corrupted once ("The file '...' is corrupted! ...") and every later
// value reads as zero. Nothing throws, nothing is sized beyond the data.
//
// Register once at start-up on the main thread, before script objects are read; the operations
// then run on the reading thread (main or loading thread; with kTransferLoadingThread object
// lookups take the locked path). The caller owns the instance read.
#pragma once

// Installs the streamed-read table into the script-field framework.
void RegisterStreamedReadScriptFieldOperations();

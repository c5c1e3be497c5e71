// The start-up offer of copies left by editors that did not close normally.
#pragma once

class RecoveryFolder;
class RecoveryWorker;

// For each copy no running editor holds, newest first: "Ivrel did not close
// normally." / "Recover the unsaved changes to NAME, saved at HH:MM:SS?".
// Yes opens the copy as the changed level under its original file name and
// this editor carries the copy on (the copies not yet asked about stay for a
// later start); No removes the copy; closing the box leaves it for later. A
// copy that does not read back is reported with the loader's message and
// moved into the folder's "kept" sub-folder.
void offer_recovery_copies(RecoveryFolder& folder, RecoveryWorker& worker);

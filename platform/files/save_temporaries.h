// Temporaries of the writers that replace a file only once the new one is
// whole: hidden files beside the target named ".zvsave-<pid>-<hex>-<n>",
// <pid> being the writing process, and private folders of the same name for
// writers that make files of their own names (the profile's). A writer
// killed part way leaves its temporary behind; a later save into the same
// folder removes it.
#pragma once

#include <string>

namespace zv {

// A fresh name for a temporary in dir (dir + "/.zvsave-..."); the caller
// creates it exclusively and asks again when the name is taken.
std::string SaveTemporaryName(const std::string& dir);
// The same name alone, for a file made relative to the folder's descriptor.
std::string SaveTemporaryLeaf();

// Makes a fresh folder for temporaries in dir that only this user may enter
// (mode 0700) and answers its path; empty when it cannot.
std::string MakeSaveFolder(const std::string& dir);
// Removes such a folder with the files in it.
void RemoveSaveFolder(const std::string& folder);

// Removes from dir the temporaries of writers that no longer run (and the
// lock file and the temporary that Qt makes under such a name, "<name>.lock"
// and "<name>." with six letters, and a private folder with its files): only
// files and folders of this user, of exactly those names, untouched for ten
// minutes, whose process has ended or started after the file was last
// written (its number taken by another process). Each folder is looked through once a run; while it holds
// temporaries that may still be in use, those are looked at again at each
// call (the folder's other names are not read again).
void RemoveStaleSaveTemporaries(const std::string& dir);

}  // namespace zv

#pragma once
// Folders of the plug-in's own naming below a folder it does not own (the
// update download folder in the user's application data, the log's folders),
// reached through open folder descriptors so that no link at their names is
// ever followed.
#include <string>

// The folder `name` in the open folder `parent`, made when missing: an open
// descriptor, or -1. A link at the name is removed (its target is left
// alone) and a folder made in its place; anything else that is no folder
// (a file) is left as it is and gives -1, as does a `parent` of -1.
int KxOpenOwnFolder(int parent, const std::string& name);

// Removes the files of the open folder `folder`: a link among them is
// removed itself, never followed; folders stay.
void KxRemoveFilesIn(int folder);

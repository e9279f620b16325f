#pragma once
// Which folders named by a tree's settings (the material folder and the four path variables) files
// may be read from or written to. The settings travel inside the container, so a received tree's
// folders are its sender's: a folder is used only when it is the tree's own folder (where its
// container lies) or below it, when this program set it in this session (the person's choice), or
// when the person allowed it for this tree. Never a protected place (StandardFolders::IsProtectedPath:
// the root, a system folder, a hidden folder of the home folder), even when allowed.
//
// The person's answers are kept in the program's settings folder ("ToegestaneMappen.ini"), one
// section per tree named by its container's resolved path, never in the tree's own settings, which
// the sender wrote.
#include <array>

#include "platform/runtime/UnicodeString.h"

class Stamboom;

namespace TreeFolderAccess {

// `folder`, a folder of the tree's settings, as it is judged, shown and used: relative to the tree's
// own folder, "..", "." and links resolved (nsStamboomSettings::ResolvedFolder).
UnicodeString Resolved(const Stamboom& tree, const UnicodeString& folder);
// Whether files may be read or written through `folder`, a folder of the tree's settings.
bool IsReadable(const Stamboom& tree, const UnicodeString& folder);
// `folder` resolved when IsReadable, else empty: a refused folder reads as if none was set.
UnicodeString Readable(const Stamboom& tree, const UnicodeString& folder);
// The material folder and the four alias folders ("$MATERIAAL", "$ORVELIN1".."$ORVELIN4"), each
// as Readable gives it.
std::array<UnicodeString, 5> ReadableFolders(const Stamboom& tree);
// Whether a file found through a readable folder may be read or written: not in a protected place.
bool MayUseFile(const UnicodeString& path);

// Remembers that the person allowed `folder` (and what lies below it) for the tree whose container
// is `containerPath`; a relative folder counts from the container's folder, and the folder is kept
// resolved, as the question showed it.
void Allow(const UnicodeString& containerPath, const UnicodeString& folder);
// After the tree was written to `containerPath` (a save, a save as, a new tree): every folder of its
// settings that it may use now, outside that container's own folder, is remembered as allowed for
// it, so that the person's own choices are not asked about at the next opening.
void RememberUsable(const Stamboom& tree, const UnicodeString& containerPath);

// After opening: asks about each folder of the settings that is not readable yet ("Deze stamboom
// verwijst naar de map ... Toestaan?", naming it resolved) and remembers a Yes; a folder in a
// protected place is not asked about but named in one message, since it will not be read.
void AskAboutFolders(const Stamboom& tree);

}  // namespace TreeFolderAccess

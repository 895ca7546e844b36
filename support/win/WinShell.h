#pragma once

// The Windows shell as the wizard reaches it: desktop shortcuts and short path forms. Plain C++
// and the Windows API with wide strings, so that it builds, and is tested, without a Windows Qt.
#include <string>

#include "support/win/LinkNames.h"

namespace winshell {

// Whether a shortcut was made, and if not, why.
struct LinkResult {
    bool made = false;
    std::wstring reason;
};

// The folder that holds `path`, kept with its separator when it is a drive's root; empty text
// for a bare file name.
std::wstring folderOf(const std::wstring& path);

// A shortcut written in full under a scratch name beside its place, not yet in it.
struct PreparedLink {
    LinkResult result;     // made: the scratch file is complete
    std::wstring scratch;  // the scratch file
    std::wstring path;     // its place, "<name>.lnk" in the desktop folder
};

// Checks `name`, `target` and the desktop folder and writes the shortcut "<name>.lnk" under a
// scratch name in that folder. It starts `target` with `arguments`, exactly as they stand, in the
// target's folder. Nothing is left behind when the result says not made.
PreparedLink prepareDesktopLink(const std::wstring& name, const std::wstring& target,
                                const std::wstring& arguments, const std::wstring& description);
// Moves a prepared shortcut into its place, replacing the old one, if any, in one step; on
// failure the scratch file is removed and the old shortcut stays as it was.
LinkResult moveLinkIntoPlace(const PreparedLink& link);
// Removes the scratch file of a prepared shortcut that is not to be moved into place.
void discardLink(const PreparedLink& link);

// Prepares and moves into place in one go.
LinkResult createDesktopLink(const std::wstring& name, const std::wstring& target,
                             const std::wstring& arguments, const std::wstring& description);

// The short form of an existing path; empty text on failure or when the short form does not
// fit the 255-character buffer.
std::wstring shortPathName(const std::wstring& path);

}  // namespace winshell

#pragma once

// The Windows shell as the wizard reaches it: desktop shortcuts and short path forms. Plain C++
// and the Windows API with wide strings, so that it builds, and is tested, without a Windows Qt.
#include <string>

namespace winshell {

// Whether a shortcut was made, and if not, why.
struct LinkResult {
    bool made = false;
    std::wstring reason;
};

// Why `name` cannot name a shortcut file in the desktop folder; empty text when it can.
std::wstring LinkNameProblem(const std::wstring& name);

// The folder that holds `path`, kept with its separator when it is a drive's root; empty text
// for a bare file name.
std::wstring FolderOf(const std::wstring& path);

// Creates, or replaces, "<name>.lnk" in the user's desktop folder. It starts `target` with
// `arguments`, exactly as they stand, in the target's folder. The old shortcut, if any, stays
// whole until the new one is complete; nothing is left behind when the result says not made.
LinkResult CreateDesktopLink(const std::wstring& name, const std::wstring& target,
                             const std::wstring& arguments, const std::wstring& description);

// The short form of an existing path; empty text on failure or when the short form does not
// fit the 255-character buffer.
std::wstring ShortPathName(const std::wstring& path);

}  // namespace winshell

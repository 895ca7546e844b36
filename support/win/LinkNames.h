#pragma once

// What the desktop folder of Windows takes as a shortcut: the rules for its name, its path and
// its target. Plain C++ without the Windows API, so that the rules are checked anywhere.
#include <cstddef>
#include <string>

namespace winshell {

// The longest path that a shortcut file, or the program it starts, may have (the system's
// MAX_PATH less the closing null), and the longest name of one file.
constexpr std::size_t PathLimit = 259;
constexpr std::size_t FileNameLimit = 255;

// The ending of a shortcut file.
inline const std::wstring LinkSuffix = L".lnk";

// Why `name` cannot name a shortcut file; empty text when it can.
std::wstring linkNameProblem(const std::wstring& name);

// Why the shortcut "<name>.lnk" cannot be written into `folder`, whose path is too long for it;
// empty text when it can.
std::wstring linkPathProblem(const std::wstring& folder, const std::wstring& name);

// Why a shortcut cannot start `target`; empty text when it can.
std::wstring linkTargetProblem(const std::wstring& target);

}  // namespace winshell

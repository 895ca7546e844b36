/*
 * Judges a shell link's name, its full path and its target by characters and lengths alone. Each
 * check returns the reason to show, or empty text when it finds no problem. Nothing here reads the
 * disk or keeps state, so the checks can run in any order. They are separate because the path
 * check needs the folder as well as the name, and a name that is fine alone can be too long in a
 * deep folder.
 */
#include "support/win/LinkNames.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace winshell {

namespace {

// Characters that a Windows file name cannot hold, beside the control characters.
constexpr std::wstring_view ForbiddenNameCharacters = L"/\\:*?\"<>|";

// Names the system keeps for devices, whatever the extension; with the serial and parallel
// ports that it also takes by their superscript digits, and the console's input and output.
constexpr std::array<std::wstring_view, 32> DeviceNames = {
    L"CON",       L"PRN",       L"AUX",       L"NUL",    L"COM0", L"COM1", L"COM2",
    L"COM3",      L"COM4",      L"COM5",      L"COM6",   L"COM7", L"COM8", L"COM9",
    L"COM\u00b9", L"COM\u00b2", L"COM\u00b3", L"LPT0",   L"LPT1", L"LPT2", L"LPT3",
    L"LPT4",      L"LPT5",      L"LPT6",      L"LPT7",   L"LPT8", L"LPT9", L"LPT\u00b9",
    L"LPT\u00b2", L"LPT\u00b3", L"CONIN$",    L"CONOUT$"};

// Changes only a to z, whatever the locale; other characters, such as the superscript digits in
// the table, are compared as they are.
wchar_t upperAscii(wchar_t c) {
    return c >= L'a' && c <= L'z' ? wchar_t(c - L'a' + L'A') : c;
}

// The system takes a name for a device by what comes before its first dot, blanks dropped, in
// either case.
bool isDeviceName(const std::wstring& name) {
    // Without a dot, find gives npos and the whole name is the stem. "nul .txt" gives "nul " and,
    // with the blank dropped, "nul", which matches NUL.
    std::wstring_view stem = std::wstring_view(name).substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ') {
        stem.remove_suffix(1);
    }
    return std::any_of(DeviceNames.begin(), DeviceNames.end(), [stem](std::wstring_view device) {
        // Given both ends of both texts, equal also compares their lengths, so "COM" and "COM10"
        // do not match "COM1". Only the name's side is raised to capitals, so entries in the table
        // must be in capitals already.
        return std::equal(stem.begin(), stem.end(), device.begin(), device.end(),
                          [](wchar_t a, wchar_t b) { return upperAscii(a) == b; });
    });
}

}  // namespace

std::wstring linkNameProblem(const std::wstring& name) {
    if (name.empty()) {
        return L"The shortcut needs a name.";
    }
    if (name.front() == L'.') {
        return L"A shortcut name cannot begin with \".\".";
    }
    for (const wchar_t c : name) {
        // Covers 0x00 to 0x1F, and 0x7F to 0x9F; 0xA0, the no-break space, is allowed.
        if (c < 0x20 || (c >= 0x7f && c < 0xa0)) {
            return L"A shortcut name cannot hold control characters.";
        }
        if (ForbiddenNameCharacters.find(c) != std::wstring_view::npos) {
            return L"A shortcut name cannot hold \"" + std::wstring(1, c) + L"\".";
        }
    }
    if (isDeviceName(name)) {
        return L"\"" + name + L"\" names a device and cannot name a shortcut.";
    }
    // The suffix counts towards the limit, so the message gives the room left for the name alone.
    if (name.size() + LinkSuffix.size() > FileNameLimit) {
        return L"The shortcut name is too long: it has " + std::to_wstring(name.size()) +
               L" characters, and can have at most " +
               std::to_wstring(FileNameLimit - LinkSuffix.size()) + L".";
    }
    return {};
}

std::wstring linkPathProblem(const std::wstring& folder, const std::wstring& name) {
    // The 1 is for the separator between folder and name, so `folder` is expected without one at
    // its end. A folder of 30 characters and a name of 10 give 41 plus the suffix.
    const std::size_t length = folder.size() + 1 + name.size() + LinkSuffix.size();
    if (length > PathLimit) {
        return L"The shortcut name is too long for the desktop folder \"" + folder +
               L"\": the shortcut's path would have " + std::to_wstring(length) +
               L" characters, and can have at most " + std::to_wstring(PathLimit) +
               L". Choose a shorter name.";
    }
    return {};
}

std::wstring linkTargetProblem(const std::wstring& target) {
    if (target.empty()) {
        return L"The shortcut needs a program to start.";
    }
    // A path of exactly PathLimit characters is still accepted.
    if (target.size() > PathLimit) {
        return L"The program's path is too long for a shortcut: it has " +
               std::to_wstring(target.size()) +
               L" characters, and a shortcut can start a "
               L"program whose path has at most " +
               std::to_wstring(PathLimit) + L".";
    }
    return {};
}

}  // namespace winshell

/*
 * Puts a shortcut on the desktop in two steps, so that an old one is replaced only by a finished
 * file. Name, target and desktop path are checked first, and only then is a link written under a
 * scratch name in the desktop folder and moved over its final path. The PreparedLink carries the
 * outcome between the steps: one that failed passes its reason on, and one that succeeded must be
 * either moved or discarded, or its scratch file stays on the desktop. System and COM failures
 * both end as readable text in LinkResult.
 */
#include "support/win/WinShell.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: the shell headers build on its types.
#include <objbase.h>
#include <shlobj.h>

#include <array>
#include <cwchar>
#include <memory>
#include <string_view>
#include <utility>

namespace winshell {

namespace {

// The system's own text for an error code, without its closing line break.
std::wstring systemMessage(DWORD code) {
    // Starts as null because FormatMessageW allocates the buffer itself; when it fails, LocalFree
    // gets the null and does nothing.
    wchar_t* text = nullptr;
    // IGNORE_INSERTS leaves placeholders such as %1 in the system's text alone, as no arguments
    // are given to fill them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    // A closing full stop goes too. Text made up of nothing but these characters ends empty and
    // falls through to the number below.
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.pop_back();
    }
    if (message.empty()) {
        std::array<wchar_t, 32> number{};
        swprintf(number.data(), number.size(), L"system error 0x%08lX", code);
        message = number.data();
    }
    return message;
}

DWORD errorCodeOf(HRESULT result) {
    // Win32 errors wrapped in an HRESULT are unwrapped: 0x80070005 has the Win32 facility and
    // becomes 5, while 0x80040154 has another one and stays whole.
    return HRESULT_FACILITY(result) == FACILITY_WIN32 ? DWORD(HRESULT_CODE(result)) : DWORD(result);
}

LinkResult refused(std::wstring reason) {
    return {false, std::move(reason)};
}

// Scratch and path stay empty, which makes discardLink do nothing for a link that was not
// prepared.
PreparedLink notPrepared(LinkResult result) {
    return {std::move(result), {}, {}};
}

LinkResult writeFailed(const std::wstring& path, DWORD code) {
    return refused(L"Cannot write the shortcut \"" + path + L"\": " + systemMessage(code));
}

// unique_ptr does not call its deleter for a null pointer, so Release needs no check here.
struct ReleaseInterface {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface>
using ComRef = std::unique_ptr<Interface, ReleaseInterface>;

// COM for this thread for as long as it lives. A thread already set up another way can still
// make shell links, so that case is not a failure.
class ComApartment {
public:
    // S_FALSE, for a thread already set up in the same mode, counts as success as well and has to
    // be paired with CoUninitialize.
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        // Tests the raw result, not result(): after RPC_E_CHANGED_MODE this object added no
        // reference, and uninitializing would take away one that belongs to other code.
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }
    // A copy would uninitialize COM a second time for a single initialization.
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    HRESULT result() const { return result_ == RPC_E_CHANGED_MODE ? S_OK : result_; }

private:
    HRESULT result_;
};

// Creates the desktop folder if it is missing. The returned string is freed on failure too, as the
// shell's contract asks; `folder` changes only on success.
HRESULT desktopFolder(std::wstring& folder) {
    PWSTR path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_Desktop, KF_FLAG_CREATE, nullptr, &path);
    if (SUCCEEDED(result)) {
        folder = path;
    }
    CoTaskMemFree(path);
    return result;
}

// Writes the link's fields into `path` through the shell's own link object.
HRESULT saveLink(const std::wstring& path, const std::wstring& target,
                 const std::wstring& arguments, const std::wstring& description) {
    IShellLinkW* rawLink = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, reinterpret_cast<void**>(&rawLink));
    if (FAILED(result)) {
        return result;
    }
    // Takes ownership only after the success check, so that each later return releases the object.
    const ComRef<IShellLinkW> link(rawLink);
    const std::wstring folder = folderOf(target);
    // All four calls run, in this order, while the list is built, before the first result is
    // looked at. A failing SetPath therefore does not stop the others, but its code is the one
    // returned.
    for (const HRESULT step :
         {link->SetPath(target.c_str()), link->SetArguments(arguments.c_str()),
          link->SetWorkingDirectory(folder.c_str()), link->SetDescription(description.c_str())}) {
        if (FAILED(step)) {
            return step;
        }
    }
    IPersistFile* rawFile = nullptr;
    result = link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&rawFile));
    if (FAILED(result)) {
        return result;
    }
    // Declared after `link`, so it is released first; both are gone before the caller's
    // ComApartment ends.
    const ComRef<IPersistFile> file(rawFile);
    // FALSE writes the file without making `path` the link object's current file.
    return file->Save(path.c_str(), FALSE);
}

}  // namespace

// "C:\Apps\tool.exe" gives "C:\Apps". "C:\tool.exe" has its separator at 2 after a colon and gives
// "C:\", because "C:" alone would mean the drive's current folder. "\tool.exe" gives "\".
std::wstring folderOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos) {
        return {};
    }
    const bool driveRoot = separator == 2 && path[1] == L':';
    return path.substr(0, driveRoot || separator == 0 ? separator + 1 : separator);
}

PreparedLink prepareDesktopLink(const std::wstring& name, const std::wstring& target,
                                const std::wstring& arguments, const std::wstring& description) {
    if (const std::wstring problem = linkNameProblem(name); !problem.empty()) {
        return notPrepared(refused(problem));
    }
    if (const std::wstring problem = linkTargetProblem(target); !problem.empty()) {
        return notPrepared(refused(problem));
    }
    // Has to outlive saveLink, whose COM objects need it; its destructor runs on each return
    // below.
    const ComApartment apartment;
    if (FAILED(apartment.result())) {
        return notPrepared(refused(L"Cannot prepare the shortcut: " +
                                   systemMessage(errorCodeOf(apartment.result()))));
    }
    std::wstring desktop;
    if (const HRESULT result = desktopFolder(desktop); FAILED(result)) {
        return notPrepared(
            refused(L"Cannot find the desktop folder: " + systemMessage(errorCodeOf(result))));
    }
    if (const std::wstring problem = linkPathProblem(desktop, name); !problem.empty()) {
        return notPrepared(refused(problem));
    }
    const std::wstring path = desktop + L"\\" + name + LinkSuffix;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so it is ruled out
    // first; otherwise a free path would look like a folder.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return notPrepared(
            refused(L"Cannot write the shortcut \"" + path + L"\": a folder stands in its place."));
    }

    // The link is written beside its place under a fresh name, to be moved over the old one.
    std::array<wchar_t, MAX_PATH> scratch{};
    // With 0 as the number the system picks an unused name and creates an empty file at once, so a
    // failure from here on has a file to remove. Using the desktop folder itself keeps the later
    // move within one volume.
    if (GetTempFileNameW(desktop.c_str(), L"lnk", 0, scratch.data()) == 0) {
        return notPrepared(writeFailed(path, GetLastError()));
    }
    if (const HRESULT result = saveLink(scratch.data(), target, arguments, description);
        FAILED(result)) {
        // The failure code is already held in `result`, so the deletion cannot overwrite it.
        DeleteFileW(scratch.data());
        return notPrepared(writeFailed(path, errorCodeOf(result)));
    }
    return {{true, {}}, scratch.data(), path};
}

LinkResult moveLinkIntoPlace(const PreparedLink& link) {
    if (!link.result.made) {
        return link.result;
    }
    // Without MOVEFILE_COPY_ALLOWED the move is not turned into a copy and delete; write-through
    // makes the call wait until the move has reached the disk.
    if (!MoveFileExW(link.scratch.c_str(), link.path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // Read before discardLink, whose DeleteFileW may set another error.
        const DWORD code = GetLastError();
        discardLink(link);
        return writeFailed(link.path, code);
    }
    return {true, {}};
}

void discardLink(const PreparedLink& link) {
    if (!link.scratch.empty()) {
        DeleteFileW(link.scratch.c_str());
    }
}

LinkResult createDesktopLink(const std::wstring& name, const std::wstring& target,
                             const std::wstring& arguments, const std::wstring& description) {
    return moveLinkIntoPlace(prepareDesktopLink(name, target, arguments, description));
}

std::wstring shortPathName(const std::wstring& path) {
    constexpr DWORD capacity = 255;
    std::array<wchar_t, capacity> buffer{};
    const DWORD count = GetShortPathNameW(path.c_str(), buffer.data(), capacity);
    // On success the count leaves out the closing null, so 254 characters is the longest that
    // fits. When the buffer is too small, the count is the size needed, null included, which is
    // above 254.
    if (count == 0 || count >= capacity) {
        return {};  // failed, or the short form does not fit the buffer
    }
    return std::wstring(buffer.data(), count);
}

}  // namespace winshell

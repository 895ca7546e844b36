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
std::wstring SystemMessage(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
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

DWORD ErrorCodeOf(HRESULT result) {
    return HRESULT_FACILITY(result) == FACILITY_WIN32 ? DWORD(HRESULT_CODE(result)) : DWORD(result);
}

LinkResult Refused(std::wstring reason) {
    return {false, std::move(reason)};
}

PreparedLink NotPrepared(LinkResult result) {
    return {std::move(result), {}, {}};
}

LinkResult WriteFailed(const std::wstring& path, DWORD code) {
    return Refused(L"Cannot write the shortcut \"" + path + L"\": " + SystemMessage(code));
}

struct ReleaseInterface {
    void operator()(IUnknown* object) const { object->Release(); }
};
template <typename Interface>
using ComRef = std::unique_ptr<Interface, ReleaseInterface>;

// COM for this thread for as long as it lives. A thread already set up another way can still
// make shell links, so that case is not a failure.
class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
    ~ComApartment() {
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    HRESULT result() const { return result_ == RPC_E_CHANGED_MODE ? S_OK : result_; }

private:
    HRESULT result_;
};

HRESULT DesktopFolder(std::wstring& folder) {
    PWSTR path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_Desktop, KF_FLAG_CREATE, nullptr, &path);
    if (SUCCEEDED(result)) {
        folder = path;
    }
    CoTaskMemFree(path);
    return result;
}

// Writes the link's fields into `path` through the shell's own link object.
HRESULT SaveLink(const std::wstring& path, const std::wstring& target,
                 const std::wstring& arguments, const std::wstring& description) {
    IShellLinkW* rawLink = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, reinterpret_cast<void**>(&rawLink));
    if (FAILED(result)) {
        return result;
    }
    const ComRef<IShellLinkW> link(rawLink);
    const std::wstring folder = FolderOf(target);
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
    const ComRef<IPersistFile> file(rawFile);
    return file->Save(path.c_str(), FALSE);
}

}  // namespace

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos) {
        return {};
    }
    const bool driveRoot = separator == 2 && path[1] == L':';
    return path.substr(0, driveRoot || separator == 0 ? separator + 1 : separator);
}

PreparedLink PrepareDesktopLink(const std::wstring& name, const std::wstring& target,
                                const std::wstring& arguments, const std::wstring& description) {
    if (const std::wstring problem = LinkNameProblem(name); !problem.empty()) {
        return NotPrepared(Refused(problem));
    }
    if (const std::wstring problem = LinkTargetProblem(target); !problem.empty()) {
        return NotPrepared(Refused(problem));
    }
    const ComApartment apartment;
    if (FAILED(apartment.result())) {
        return NotPrepared(Refused(L"Cannot prepare the shortcut: " +
                                   SystemMessage(ErrorCodeOf(apartment.result()))));
    }
    std::wstring desktop;
    if (const HRESULT result = DesktopFolder(desktop); FAILED(result)) {
        return NotPrepared(
            Refused(L"Cannot find the desktop folder: " + SystemMessage(ErrorCodeOf(result))));
    }
    if (const std::wstring problem = LinkPathProblem(desktop, name); !problem.empty()) {
        return NotPrepared(Refused(problem));
    }
    const std::wstring path = desktop + L"\\" + name + LinkSuffix;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        return NotPrepared(
            Refused(L"Cannot write the shortcut \"" + path + L"\": a folder stands in its place."));
    }

    // The link is written beside its place under a fresh name, to be moved over the old one.
    std::array<wchar_t, MAX_PATH> scratch{};
    if (GetTempFileNameW(desktop.c_str(), L"lnk", 0, scratch.data()) == 0) {
        return NotPrepared(WriteFailed(path, GetLastError()));
    }
    if (const HRESULT result = SaveLink(scratch.data(), target, arguments, description);
        FAILED(result)) {
        DeleteFileW(scratch.data());
        return NotPrepared(WriteFailed(path, ErrorCodeOf(result)));
    }
    return {{true, {}}, scratch.data(), path};
}

LinkResult MoveLinkIntoPlace(const PreparedLink& link) {
    if (!link.result.made) {
        return link.result;
    }
    if (!MoveFileExW(link.scratch.c_str(), link.path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD code = GetLastError();
        DiscardLink(link);
        return WriteFailed(link.path, code);
    }
    return {true, {}};
}

void DiscardLink(const PreparedLink& link) {
    if (!link.scratch.empty()) {
        DeleteFileW(link.scratch.c_str());
    }
}

LinkResult CreateDesktopLink(const std::wstring& name, const std::wstring& target,
                             const std::wstring& arguments, const std::wstring& description) {
    return MoveLinkIntoPlace(PrepareDesktopLink(name, target, arguments, description));
}

std::wstring ShortPathName(const std::wstring& path) {
    constexpr DWORD capacity = 255;
    std::array<wchar_t, capacity> buffer{};
    const DWORD count = GetShortPathNameW(path.c_str(), buffer.data(), capacity);
    if (count == 0 || count >= capacity) {
        return {};  // failed, or the short form does not fit the buffer
    }
    return std::wstring(buffer.data(), count);
}

}  // namespace winshell

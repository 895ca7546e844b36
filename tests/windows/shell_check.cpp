// Desktop shortcuts and short paths through the Windows shell units, checked on a running
// Windows system (Wine here): every shortcut written is read back through the shell's own link
// object. Plain C++ like the units it checks; prints one line per case, exits 1 on any failure.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// windows.h first: the shell headers build on its types.
#include <objbase.h>
#include <shlobj.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "support/win/WinShell.h"

namespace {

// Failed checks so far, across all the cases. A failure does not stop the run; wmain turns the
// count into the last line and the exit code.
int failures = 0;

// Writes the line as UTF-8 bytes, so that names such as "Jörg" come out the same whatever the C
// locale is. The first conversion call only measures and the second fills. The length is passed
// explicitly, so no terminating null is counted or printed.
void print(const std::wstring& line) {
    const std::wstring text = line + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    // Flushed line by line, so the results so far are not lost if a later shell call brings the
    // process down.
    std::fflush(stdout);
}

void check(bool passed, const std::wstring& what) {
    print((passed ? L"ok    " : L"FAIL  ") + what);
    if (!passed) {
        ++failures;
    }
}

void checkEqual(const std::wstring& actual, const std::wstring& expected,
                const std::wstring& what) {
    check(actual == expected, what + L": got \"" + actual + L"\", expected \"" + expected + L"\"");
}

// Returns an empty string when the shell cannot name the folder; wmain reports that as a failed
// check.
std::wstring desktopFolder() {
    PWSTR path = nullptr;
    std::wstring folder;
    // KF_FLAG_CREATE has the folder made if it does not exist yet, as may happen in a fresh
    // profile.
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Desktop, KF_FLAG_CREATE, nullptr, &path))) {
        folder = path;
    }
    // The shell allocates the path and the caller owns it. It is freed on failure too, where a
    // null pointer is harmless.
    CoTaskMemFree(path);
    return folder;
}

// True for files and folders alike, which lets the same test find a shortcut or a folder standing
// in its place.
bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The names in `folder`, to show that a refused shortcut wrote nothing.
std::vector<std::wstring> listing(const std::wstring& folder) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry{};
    // A folder that cannot be searched gives an empty list. Otherwise this call already delivers
    // the first entry, hence the do loop below; "." and ".." are kept in the list.
    const HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        names.emplace_back(entry.cFileName);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return names;
}

// Fixtures speak up only when they cannot be made.
void makeFile(const std::wstring& path) {
    // CREATE_ALWAYS empties a file left by an earlier run instead of failing. The fixtures hold no
    // content, since the checks look only at paths and names.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        check(false, L"fixture file " + path);
    }
    CloseHandle(file);
}

void makeFolder(const std::wstring& path) {
    // A folder left by an earlier run is accepted, so the checks can be run again in the same
    // scratch folder.
    if (!CreateDirectoryW(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        check(false, L"fixture folder " + path);
    }
}

// Starts as not loaded with empty fields, which is also what readLink returns when COM or the file
// fails. The comparisons then fail one by one and show what is absent.
struct LinkFields {
    bool loaded = false;
    std::wstring target, arguments, workingFolder, description;
};

// Reads a shortcut file the way the shell does; independent of the writer's code.
LinkFields readLink(const std::wstring& path) {
    LinkFields fields;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        return fields;
    }
    IPersistFile* file = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
        if (SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
            std::array<wchar_t, 1024> text{};
            // SLGP_RAWPATH asks for the target as stored, without expanding environment variables,
            // so it can be compared with the string given to the writer.
            fields.loaded =
                SUCCEEDED(link->GetPath(text.data(), int(text.size()), nullptr, SLGP_RAWPATH));
            fields.target = text.data();
            // The buffer serves four fields. Clearing it before each read makes a failed getter
            // yield an empty string instead of the previous field's text.
            text.fill(0);
            link->GetArguments(text.data(), int(text.size()));
            fields.arguments = text.data();
            text.fill(0);
            link->GetWorkingDirectory(text.data(), int(text.size()));
            fields.workingFolder = text.data();
            text.fill(0);
            link->GetDescription(text.data(), int(text.size()));
            fields.description = text.data();
        }
        file->Release();
    }
    link->Release();
    return fields;
}

// Leftovers are recognised by the ending ".tmp" alone, in exactly this case.
bool noScratchLeft(const std::wstring& desktop) {
    for (const std::wstring& name : listing(desktop)) {
        if (name.ends_with(L".tmp")) {
            return false;
        }
    }
    return true;
}

void checkFolderOf() {
    struct Case {
        std::wstring path, folder;
    };
    // A file in the drive's root keeps the backslash, since "C:" alone would mean the current
    // folder on that drive. Forward slashes count as separators and stay as written, and a bare
    // file name has no folder.
    const std::vector<Case> cases = {
        {L"C:\\Quintra Sales\\QNSync.exe", L"C:\\Quintra Sales"},
        {L"C:\\QNSync.exe", L"C:\\"},
        {L"\\\\server\\share\\QNSync.exe", L"\\\\server\\share"},
        {L"D:/Sync/QNSync.exe", L"D:/Sync"},
        {L"QNSync.exe", L""},
    };
    for (const Case& c : cases) {
        checkEqual(winshell::folderOf(c.path), c.folder, L"folder of " + c.path);
    }
}

// Shortcuts whose name, target, arguments and description hold blanks, quotes and letters beyond
// ASCII keep every field, and a second one of the same name replaces the first.
void checkWrittenLinks(const std::wstring& desktop, const std::wstring& scratch) {
    const std::wstring programs = scratch + L"\\Prog Files 'Süd' Ærø";
    makeFolder(programs);
    const std::wstring engine = programs + L"\\QNSync.exe";
    makeFile(engine);
    const std::wstring other = scratch + L"\\Other Engine.exe";
    makeFile(other);

    struct Case {
        std::wstring name, target, arguments, folder, description;
    };
    // The folder column is what the writer must derive from the target, as createDesktopLink is
    // not given one. The last case differs from the first in target, arguments, folder and
    // description, so any field surviving from the old shortcut shows up. Its two blanks before
    // /wait must come back as two.
    const std::vector<Case> cases = {
        {L"Vantrel 'Süd' Jörg", engine,
         L"/db=\"C:\\Sales Data\\Jörg's Ærø.qnd\" /user=\"Ana María\" /interval=1H /exit", programs,
         L"Vantrel synchronisation of site 2 (Remote), database C:\\Sales Data\\Jörg's Ærø.qnd"},
        {L"Vantrel", other, L"", scratch, L"Vantrel"},
        // The same name again: the shortcut is replaced, not doubled.
        {L"Vantrel 'Süd' Jörg", other, L"/user=\"Zoë\"  /wait", scratch,
         L"Vantrel synchronisation of site 1 (Master), database \\\\server\\share\\HQ.qnd"},
    };
    for (const Case& c : cases) {
        const winshell::LinkResult result =
            winshell::createDesktopLink(c.name, c.target, c.arguments, c.description);
        check(result.made, L"made \"" + c.name + L"\" " + result.reason);
        const std::wstring path = desktop + L"\\" + c.name + L".lnk";
        const LinkFields fields = readLink(path);
        check(fields.loaded, L"read back " + path);
        checkEqual(fields.target, c.target, L"target");
        checkEqual(fields.arguments, c.arguments, L"arguments");
        checkEqual(fields.workingFolder, c.folder, L"working folder");
        checkEqual(fields.description, c.description, L"description");
    }
    check(noScratchLeft(desktop), L"no scratch file left in the desktop folder");
}

// Uses the "Other Engine.exe" that checkWrittenLinks made, so the refusals of names are tried with
// a target that exists.
void checkRefusedNames(const std::wstring& desktop, const std::wstring& scratch) {
    const std::wstring engine = scratch + L"\\Other Engine.exe";
    // One character too many: 251 plus the four of ".lnk" make 255, the usual limit for a single
    // file name.
    const std::wstring longName(252, L'N');
    // With the separator and ".lnk", one character past the path limit.
    const std::wstring pastPathLimit(260 - desktop.size() - 5, L'P');
    // Three characters of "C:\", 253 letters and four of ".exe" make exactly 260.
    const std::wstring longTarget = L"C:\\" + std::wstring(260 - 7, L'E') + L".exe";
    struct Case {
        std::wstring name, target, reason;
    };
    // Reasons are compared word for word, so a changed message must be changed here too. Names
    // with several faults also fix the order of the tests: "..\outside" is refused for its first
    // dot, not its backslash, and longName for its own length, not the path's. Device names are
    // caught in any case, with an extension, with a trailing blank and with superscript digits.
    const std::vector<Case> cases = {
        {L"", engine, L"The shortcut needs a name."},
        {L".hidden", engine, L"A shortcut name cannot begin with \".\"."},
        {L"a/b", engine, L"A shortcut name cannot hold \"/\"."},
        {L"..\\outside", engine, L"A shortcut name cannot begin with \".\"."},
        {L"up\\..\\..\\outside", engine, L"A shortcut name cannot hold \"\\\"."},
        {L"Vantrel:stream", engine, L"A shortcut name cannot hold \":\"."},
        {L"\"Vantrel\"", engine, L"A shortcut name cannot hold \"\"\"."},
        {L"Van*", engine, L"A shortcut name cannot hold \"*\"."},
        {L"Van?", engine, L"A shortcut name cannot hold \"?\"."},
        {L"<Vantrel>", engine, L"A shortcut name cannot hold \"<\"."},
        {L"a|b", engine, L"A shortcut name cannot hold \"|\"."},
        {L"line\nbreak", engine, L"A shortcut name cannot hold control characters."},
        {L"CON", engine, L"\"CON\" names a device and cannot name a shortcut."},
        {L"nul.txt", engine, L"\"nul.txt\" names a device and cannot name a shortcut."},
        {L"Com1 ", engine, L"\"Com1 \" names a device and cannot name a shortcut."},
        {L"com\u00b9.txt", engine, L"\"com\u00b9.txt\" names a device and cannot name a shortcut."},
        {L"LPT\u00b3", engine, L"\"LPT\u00b3\" names a device and cannot name a shortcut."},
        {L"CONOUT$", engine, L"\"CONOUT$\" names a device and cannot name a shortcut."},
        {L"conin$ ", engine, L"\"conin$ \" names a device and cannot name a shortcut."},
        {longName, engine,
         L"The shortcut name is too long: it has 252 characters, and can have "
         L"at most 251."},
        {pastPathLimit, engine,
         L"The shortcut name is too long for the desktop folder \"" + desktop +
             L"\": the shortcut's path would have 260 "
             L"characters, and can have at most 259. Choose a shorter name."},
        {L"Vantrel", L"", L"The shortcut needs a program to start."},
        {L"Vantrel", longTarget,
         L"The program's path is too long for a shortcut: it has 260 "
         L"characters, and a shortcut can start a program whose path has "
         L"at most 259."},
    };
    // Taken before the first attempt and compared as a whole afterwards, so an added, removed or
    // renamed entry fails the check.
    const std::vector<std::wstring> before = listing(desktop);
    for (const Case& c : cases) {
        const winshell::LinkResult result =
            winshell::createDesktopLink(c.name, c.target, L"/exit", c.name);
        check(!result.made, L"refused \"" + c.name + L"\"");
        checkEqual(result.reason, c.reason, L"reason");
    }
    check(listing(desktop) == before, L"refused names wrote nothing");
}

// A place the link cannot take is reported, and the old entry and the desktop are left as they
// were.
void checkFailedWrite(const std::wstring& desktop, const std::wstring& scratch) {
    const std::wstring blocked = desktop + L"\\Blocked.lnk";
    makeFolder(blocked);
    // A file inside makes the folder non-empty, and its survival shows that the folder was neither
    // removed nor replaced.
    makeFile(blocked + L"\\kept.txt");
    const winshell::LinkResult result =
        winshell::createDesktopLink(L"Blocked", scratch + L"\\Other Engine.exe", L"", L"Blocked");
    check(!result.made, L"a folder in the shortcut's place is not replaced");
    const std::wstring prefix = L"Cannot write the shortcut \"" + blocked + L"\": ";
    // The system's own text differs between systems and languages, so the check asks only that
    // something follows the prefix.
    check(result.reason.starts_with(prefix) && result.reason.size() > prefix.size(),
          L"reason with the system's message: " + result.reason);
    check(exists(blocked + L"\\kept.txt"), L"the folder in the way is kept");
    check(noScratchLeft(desktop), L"no scratch file left after the failure");
}

// A prepared link waits beside its place under a scratch name. Discarded, it leaves nothing; when
// a folder takes its place before the move, the move fails with the system's message and leaves
// no scratch file; moved, it is in its place.
void checkPreparedLink(const std::wstring& desktop, const std::wstring& scratch) {
    const std::wstring target = scratch + L"\\Engine.exe";
    const std::wstring place = desktop + L"\\Prepared.lnk";
    // Each call prepares a fresh link with the same fields; the three stages below each use up one
    // of them.
    const auto prepare = [&] {
        return winshell::prepareDesktopLink(L"Prepared", target, L"/exit", L"Prepared");
    };
    const winshell::PreparedLink discarded = prepare();
    // The scratch file must exist while the final name is still free, so this stage needs a
    // desktop without "Prepared.lnk".
    check(discarded.result.made && exists(discarded.scratch) && !exists(place),
          L"a prepared link waits under a scratch name");
    winshell::discardLink(discarded);
    check(noScratchLeft(desktop) && !exists(place), L"a discarded link leaves nothing");

    const winshell::PreparedLink blocked = prepare();
    // Made only after the link was prepared, so the clash can first be met by the move itself.
    makeFolder(place);
    const winshell::LinkResult failed = winshell::moveLinkIntoPlace(blocked);
    const std::wstring prefix = L"Cannot write the shortcut \"" + place + L"\": ";
    check(!failed.made && failed.reason.starts_with(prefix) && failed.reason.size() > prefix.size(),
          L"a folder that took the place meanwhile is reported: " + failed.reason);
    // No discardLink call comes before this: a failed move has to remove its scratch file itself.
    check(noScratchLeft(desktop), L"no scratch file left after the failed move");
    // The folder must go, or the next move would meet the same obstacle.
    RemoveDirectoryW(place.c_str());

    const winshell::LinkResult moved = winshell::moveLinkIntoPlace(prepare());
    check(moved.made && exists(place) && noScratchLeft(desktop),
          L"a prepared link moved into place");
    // Frees the place again for the first stage of a later run.
    DeleteFileW(place.c_str());
}

void checkShortPaths(const std::wstring& scratch) {
    const std::wstring folder = scratch + L"\\Long Folder With Blanks";
    makeFolder(folder);
    const std::wstring file = folder + L"\\a rather long file name.qnd";
    makeFile(file);
    for (const std::wstring& path : {folder, file}) {
        // An empty result means no short form, so the check asks for that before looking for
        // blanks.
        const std::wstring shortPath = winshell::shortPathName(path);
        check(!shortPath.empty() && shortPath.find(L' ') == std::wstring::npos,
              L"short form \"" + shortPath + L"\" of \"" + path + L"\" has no blanks");
        std::array<wchar_t, MAX_PATH> longPath{};
        // Expanding the short form again must give the original path; having no blanks would not
        // prove that it names the same file.
        GetLongPathNameW(shortPath.c_str(), longPath.data(), DWORD(longPath.size()));
        checkEqual(longPath.data(), path, L"the short form names the same path");
    }
    checkEqual(winshell::shortPathName(scratch + L"\\No Such Folder\\missing file.qnd"), L"",
               L"short form of a missing path");

    // Folders whose names are already short, nested up to the edge of the 255-character buffer:
    // a short form of 254 characters fits beside its terminating null, one of 255 does not.
    std::wstring deep = L"\\\\?\\" + winshell::shortPathName(scratch);
    // Each round adds 13 characters and the loop ends with a length of 240 to 252. Stopping at 252
    // leaves at least one character for the last name after its separator.
    while (deep.size() + 13 <= 252) {
        deep += L"\\ABCDEFGH.IJK";
        makeFolder(deep);
    }
    // From 240 or 241 the last name could need 13 or 14 characters, more than an 8.3 name holds.
    // For example, 240 becomes 244, and the last names then have 9 and 10 characters: "NNNNN.EXT"
    // and "NNNNNN.EXT".
    if (deep.size() < 242) {
        deep += L"\\PAD";  // leaves room for a last name of one to twelve characters
        makeFolder(deep);
    }
    for (const std::size_t length : {std::size_t(254), std::size_t(255)}) {
        const std::size_t nameLength = length - deep.size() - 1;
        // An 8.3 name of that length: up to eight letters, then a dot and up to three more.
        const std::wstring name = nameLength <= 8 ? std::wstring(nameLength, L'N')
                                                  : std::wstring(nameLength - 4, L'N') + L".EXT";
        const std::wstring path = deep + L"\\" + name;
        makeFolder(path);
        // Given no buffer, GetShortPathNameW returns the size it needs including the terminating
        // null, hence length + 1. This confirms the fixture before the unit is judged by it.
        check(path.size() == length &&
                  GetShortPathNameW(path.c_str(), nullptr, 0) == DWORD(length + 1),
              L"fixture of " + std::to_wstring(length) + L" characters is its own short form");
        // At 254 characters the path must come back unchanged; at 255 the result must be empty,
        // not cut short.
        checkEqual(winshell::shortPathName(path), length < 255 ? path : L"",
                   L"short form of " + std::to_wstring(length) + L" characters");
    }
}

}  // namespace

int wmain() {
    // Comes before everything else because readLink creates COM objects. After a failed start
    // there is nothing to uninitialize, so the program leaves at once.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        print(L"FAIL  COM cannot start");
        return 1;
    }
    const std::wstring desktop = desktopFolder();
    check(!desktop.empty(), L"desktop folder " + desktop);
    std::array<wchar_t, MAX_PATH> temp{};
    GetTempPathW(DWORD(temp.size()), temp.data());
    // GetTempPathW ends its result with a backslash, so none is added. The name holds blanks,
    // quotes and a letter beyond ASCII, which puts them into every path built on it.
    const std::wstring scratch = std::wstring(temp.data()) + L"Shell Check 'Ü'";
    makeFolder(scratch);

    checkFolderOf();
    // Runs before the refused names and the failed write, which use the program file it creates.
    checkWrittenLinks(desktop, scratch);
    checkRefusedNames(desktop, scratch);
    checkFailedWrite(desktop, scratch);
    checkPreparedLink(desktop, scratch);
    checkShortPaths(scratch);

    // By now readLink has released every interface it obtained, as COM requires before it is shut
    // down.
    CoUninitialize();
    print(failures == 0 ? L"all passed" : std::to_wstring(failures) + L" failed");
    return failures == 0 ? 0 : 1;
}

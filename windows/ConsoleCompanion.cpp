// qnsyncsetup.com: the console companion of the windowed qnsyncsetup.exe beside it. A command
// prompt that is given "qnsyncsetup" without an extension takes the .com before the .exe, and a
// console program is one the prompt waits for: this one starts qnsyncsetup.exe with the same
// arguments on this console's standard handles, waits for it and ends with its exit status, so
// that its output shows where it was asked for and a script sees whether it wrote everything.
// Plain Windows API, no Qt: it loads nothing but the system's DLLs.
#include <windows.h>

#include <string>

namespace {

// The command line after the program's own name, as typed: the name ends at its closing quote or
// at the first blank, as CommandLineToArgvW reads it, and the rest goes on untouched.
const wchar_t* argumentsOf(const wchar_t* line) {
    bool quoted = false;
    for (; *line != L'\0'; ++line) {
        if (*line == L'"') {
            quoted = !quoted;
        } else if (!quoted && (*line == L' ' || *line == L'\t')) {
            break;
        }
    }
    while (*line == L' ' || *line == L'\t') {
        ++line;
    }
    return line;
}

// This program's own path, however long.
std::wstring ownPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The program beside this one, of the same name with ".exe".
std::wstring windowedProgram() {
    std::wstring path = ownPath();
    const std::wstring::size_type dot = path.find_last_of(L".\\");
    if (dot != std::wstring::npos && path[dot] == L'.') {
        path.resize(dot);
    }
    return path + L".exe";
}

void tellFailure(const std::wstring& program) {
    const DWORD error = GetLastError();
    wchar_t* reason = nullptr;
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&reason), 0, nullptr);
    const std::wstring text = L"qnsyncsetup: cannot start " + program + L": " +
                              (reason != nullptr ? reason : L"error " + std::to_wstring(error)) +
                              L"\r\n";
    LocalFree(reason);
    DWORD written = 0;
    HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (!WriteConsoleW(err, text.c_str(), DWORD(text.size()), &written, nullptr)) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0,
                                             nullptr, nullptr);
        std::string bytes(std::string::size_type(size), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), size, nullptr,
                            nullptr);
        WriteFile(err, bytes.data(), DWORD(bytes.size()), &written, nullptr);
    }
}

// The program's standard handles are this console's, or whatever the prompt redirected them to.
void inheritStandardHandles(STARTUPINFOW& startup) {
    startup.dwFlags |= STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
            SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
        }
    }
}

// The job that ends the program with this one: Ctrl+C or a closed console ends both, as it ends
// any console program, instead of leaving the program writing after the prompt has returned.
HANDLE programJob = nullptr;

BOOL WINAPI endProgramToo(DWORD) {
    TerminateJobObject(programJob, STATUS_CONTROL_C_EXIT);
    return TRUE;
}

HANDLE jobEndingWithThisProgram() {
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job != nullptr &&
        !SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

// Runs the program to its end; its exit status, or 1 where it could not be started.
DWORD runProgram() {
    const std::wstring program = windowedProgram();
    std::wstring command = L"\"" + program + L"\"";
    if (const wchar_t* arguments = argumentsOf(GetCommandLineW()); *arguments != L'\0') {
        command += L' ';
        command += arguments;
    }
    // Qt writes its log to a console only where it sees one; this console is the program's.
    SetEnvironmentVariableW(L"QT_ASSUME_STDERR_HAS_CONSOLE", L"1");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    inheritStandardHandles(startup);
    PROCESS_INFORMATION process{};
    programJob = jobEndingWithThisProgram();
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                        nullptr, nullptr, &startup, &process)) {
        tellFailure(program);
        return 1;
    }
    if (programJob != nullptr && AssignProcessToJobObject(programJob, process.hProcess)) {
        SetConsoleCtrlHandler(endProgramToo, TRUE);
    }
    ResumeThread(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    return status;
}

}  // namespace

int main() {
    // The program writes UTF-8; the console shows it as such while the program runs.
    const UINT outputCodePage = GetConsoleOutputCP();
    if (outputCodePage != 0) {
        SetConsoleOutputCP(CP_UTF8);
    }
    const DWORD status = runProgram();
    if (outputCodePage != 0) {
        SetConsoleOutputCP(outputCodePage);
    }
    return int(status);
}

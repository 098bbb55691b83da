/*
 * Runs a conversion script as a child process that writes into a temporary file. AtomicFileWriter
 * puts that file at the output path only when the callback returns without throwing.
 * RunScriptProcess starts the script in the program's job and waits while pumping messages. It
 * stops the script at the time limit and turns a non-zero exit into a ComError, with the first
 * line of the script's output as the reason when there is one. ConvertWithScript keeps the
 * script's own error and throws that instead of whatever ComError comes out of the write.
 */
#include "reports/ConversionScript.h"

#include <algorithm>
#include <optional>

#include "dialogs/TranslatedOrKey.h"
#include "foundation/AtomicFileWriter.h"
#include "foundation/ComError.h"
#include "foundation/ProcessJob.h"
#include "foundation/StartProcess.h"
#include "foundation/UniqueHandle.h"
#include "foundation/WaitPumpingMessages.h"
#include "reports/ScriptCommandLine.h"

namespace {

EString Message(const wchar_t* key, const EString& first, const EString& second = EString())
{
    // The key is text with %1 and %2, which are replaced in that order by the two arguments.
    EString text = TranslatedOrKey(key);
    text.Replace(L"%1", first.c_str());
    text.Replace(L"%2", second.c_str());
    return text;
}

// What a failed script wrote as its output: its reason in words, a line of
// plain text (UTF-16 with its mark, or ANSI); empty when it wrote none.
EString FailureReason(const EString& output)
{
    // A reason is a sentence; more is a half-written fragment.
    constexpr DWORD kLongestReason = 4096;
    constexpr size_t kShownReason = 300;
    const UniqueHandle file(::CreateFileW(output.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return EString();
    char bytes[kLongestReason];
    DWORD read = 0;
    // A failed read, an empty file, or a read that fills all 4096 bytes all count as no reason.
    if (!::ReadFile(file.Get(), bytes, sizeof(bytes), &read, nullptr) || read == 0 || read == sizeof(bytes))
        return EString();
    EString text;
    // An FF FE mark means UTF-16LE: the mark is skipped and an odd last byte is dropped, so 11
    // bytes give 4 characters. Any other bytes are converted from the ANSI code page, measuring
    // the length first and then converting.
    if (read >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        text.assign(reinterpret_cast<const wchar_t*>(bytes + 2), (read - 2) / 2);
    } else {
        const int length = ::MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(read), nullptr, 0);
        // A failed measurement returns 0, which leaves the text empty.
        text.resize(static_cast<size_t>(std::max(length, 0)));
        ::MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(read), text.data(), length);
    }
    // Its first line, without what a message box cannot show.
    EString reason;
    for (const wchar_t ch : text) {
        if (ch == L'\r' || ch == L'\n')
            break;
        // Characters below 0x20 are dropped, such as a trailing BEL, and so are UTF-16 surrogate
        // code units.
        if (ch >= 0x20 && (ch < 0xD800 || ch > 0xDFFF))
            reason += ch;
    }
    // The reason is cut to 300 characters plus "...", and the spaces and tabs at either end are
    // trimmed afterwards.
    if (reason.size() > kShownReason)
        reason = reason.substr(0, kShownReason) + L"...";
    return reason.Trim(L" \t");
}

void RunScriptProcess(const EString& script, const EString& commandLine, const EString& output, DWORD timeLimit)
{
    ProcessHandles started;
    // A script ends with the program, killed or not: it is the program's work.
    if (const HRESULT code = StartProcess(commandLine, ProcessJob::OfProgram(), started); FAILED(code))
        ThrowComError(code, Message(L"The script %1 could not be started: %2", script, SystemErrorText(code)));
    const HANDLE process = started.process.Get();
    // A false return is taken to mean the time limit passed. The process is terminated and waited
    // on for up to ten seconds before the timeout error is thrown.
    if (!WaitPumpingMessages(process, timeLimit)) {
        ::TerminateProcess(process, ERROR_TIMEOUT);
        ::WaitForSingleObject(process, 10000);
        ThrowComError(HRESULT_FROM_WIN32(ERROR_TIMEOUT),
                      Message(L"The script %1 did not end in time and was stopped.", script));
    }
    DWORD exitCode = 0;
    if (!::GetExitCodeProcess(process, &exitCode))
        ThrowLastWin32Error();
    // An exit code of 0 counts as success here; ConvertWithScript then checks separately that
    // something was written.
    if (exitCode == 0)
        return;
    if (const EString reason = FailureReason(output); !reason.IsEmpty())
        ThrowComError(E_FAIL, Message(L"The script %1 failed: %2", script, reason));
    // Without a reason, the exit code is shown in decimal, as in "failed (exit code 3)".
    ThrowComError(E_FAIL, Message(L"The script %1 failed (exit code %2).", script,
                                  EString::Formatted(L"%lu", static_cast<unsigned long>(exitCode))));
}

bool HoldsSomething(const EString& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    // True only for a file that exists and has a non-zero size; a missing file counts as empty.
    return ::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) &&
           (data.nFileSizeHigh != 0 || data.nFileSizeLow != 0);
}

} // namespace

void ConvertWithScript(const EString& script, const EString& input, const EString& output,
                       const ScriptParameters& parameters, DWORD timeLimit)
{
    // The script's own failure is told as it is: the output may be a
    // temporary file the user never chose.
    std::optional<ComError> scriptError;
    try {
        // The callback gets the temporary path. The script writes its result there, and any throw
        // from the callback leaves through Write.
        AtomicFileWriter::Write(output, [&](const EString& temporaryPath) {
            try {
                RunScriptProcess(script, BuildScriptCommandLine(script, input, temporaryPath, parameters),
                                 temporaryPath, timeLimit);
                if (!HoldsSomething(temporaryPath))
                    ThrowComError(E_FAIL, Message(L"The script %1 wrote nothing.", script));
            } catch (const ComError& error) {
                // The error is copied before it is rethrown, so the outer handler can throw this
                // error even if Write replaces it with another ComError.
                scriptError = error;
                throw;
            }
        });
    } catch (const ComError&) {
        if (scriptError)
            throw *scriptError;
        // With no script error recorded, the writer's own ComError passes on unchanged. Exceptions
        // of other types are not caught here.
        throw;
    }
}

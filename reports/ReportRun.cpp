/*
 * Writes one report. It first refuses output paths that are too long or that name the plan or the
 * stylesheet, and only then loads either file. It then runs the XSL processor with the report
 * parameters and fills in the report-text placeholders. Empty output is turned into an error that
 * says whether the stylesheet compiled. The HTML is written as UTF-16 through an atomic writer, so
 * the old file stays until the new one is complete.
 */
#include "reports/ReportRun.h"

#include <windows.h>

#include <cmath>

#include "document/xml/XmlFileWriter.h"
#include "foundation/AtomicFileWriter.h"
#include "foundation/ComError.h"
#include "foundation/FileSystem.h"
#include "foundation/Language.h"
#include "foundation/Locale.h"
#include "foundation/Options.h"
#include "foundation/UniqueHandle.h"
#include "reports/XslProcessor.h"

namespace {

int WholeDayNumber(double date)
{
    // Truncates toward zero: 45355.75 gives 45355 and 45361.25 gives 45361.
    return static_cast<int>(std::trunc(date));
}

bool GetFileIdentity(const EString& path, BY_HANDLE_FILE_INFORMATION& information)
{
    // Opened with no access rights just to read the file's identity; the sharing flags keep a file
    // that is already open elsewhere from failing here. False when the path cannot be opened.
    const UniqueHandle file(::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return file && ::GetFileInformationByHandle(file.Get(), &information);
}

void RefuseOverwriting(const EString& outputPath, const EString& file, const wchar_t* what)
{
    // The "what" text completes the message, for example "it is the plan the report is made from."
    if (IsSameFile(outputPath, file))
        ThrowComError(E_INVALIDARG, EString::Formatted(L"The report cannot be written to %s: it is the %s.",
                                                       outputPath.c_str(), what));
}

// A path the system's file dialogs and the shell would refuse or cut: the
// report would be written where nothing opens it.
void RefuseLongPath(const EString& outputPath)
{
    // When the full path cannot be found, the path as given is measured instead. MAX_PATH is 260,
    // so a path of 260 characters or more is refused and 259 is the longest accepted.
    const EString full = FileSystem::GetFullPath(outputPath);
    const size_t length = full.IsEmpty() ? outputPath.size() : full.size();
    if (length >= MAX_PATH)
        ThrowComError(HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE),
                      EString::Formatted(L"The report cannot be written to %s: its path has %u characters, and a "
                                         L"path has at most %d. Choose a shorter name or a folder nearer the top of "
                                         L"the drive.",
                                         outputPath.c_str(), static_cast<unsigned>(length), MAX_PATH - 1));
}

// What an empty output means: the processor answers a stylesheet it cannot
// compile with no output too.
EString NoOutputText(XSLProcessor& processor, const EString& stylesheetPath)
{
    EString text;
    try {
        // CompilesStylesheet may itself throw; the catch then falls back to a message that claims
        // neither cause.
        text = processor.CompilesStylesheet()
                   ? L"The report's stylesheet %1 ran but produced no output, so no report was written."
                   : L"The report's stylesheet %1 could not be compiled: it is no XSLT stylesheet, or it holds an "
                     L"instruction or an expression that the processor does not know. No report was written.";
    } catch (const ComError&) {
        text = L"The report's stylesheet %1 produced no output, so no report was written.";
    }
    // Every "%1" becomes the stylesheet's path, so the user sees which file failed.
    text.Replace(L"%1", stylesheetPath.c_str());
    return text;
}

} // namespace

ReportParameters ReportParameters::FromSettings(int categoryId, double periodStart, double periodEnd)
{
    ReportParameters parameters;
    parameters.affectedCategory = categoryId;
    // The stored setting says 0 when the locale decides, which a stylesheet cannot ask.
    parameters.startOfWeek = Locale::GetFirstDayOfWeek();
    parameters.is24HoursFormat = Locale::Is24HourFormat();
    parameters.periodStart = WholeDayNumber(periodStart);
    parameters.periodEnd = WholeDayNumber(periodEnd);
    parameters.regularHours = Options::GetRegularHours();
    return parameters;
}

bool IsSameFile(const EString& first, const EString& second)
{
    // Two full paths spelled alike, ignoring case, match without touching the disk. Otherwise both
    // files must open and share a volume serial and file index, which catches other spellings of
    // one file; a path that cannot be opened gives false.
    const EString a = FileSystem::GetFullPath(first);
    const EString b = FileSystem::GetFullPath(second);
    if (::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL)
        return true;
    BY_HANDLE_FILE_INFORMATION x = {};
    BY_HANDLE_FILE_INFORMATION y = {};
    return GetFileIdentity(first, x) && GetFileIdentity(second, y) &&
           x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
           x.nFileIndexLow == y.nFileIndexLow;
}

void RunReport(const EString& stylesheetPath, const EString& inputPath, const EString& outputPath,
               const ReportParameters& parameters)
{
    // All three checks run before the processor loads anything, so a refused output never touches
    // the plan, the stylesheet or the disk.
    RefuseLongPath(outputPath);
    RefuseOverwriting(outputPath, inputPath, L"plan the report is made from");
    RefuseOverwriting(outputPath, stylesheetPath, L"report's own stylesheet");

    XSLProcessor processor;
    processor.LoadInputFile(inputPath);
    processor.LoadStylesheetFile(stylesheetPath);
    processor.AddParameterInt(L"AffectedCategory", parameters.affectedCategory);
    processor.AddParameterInt(L"StartOfWeek", parameters.startOfWeek);
    processor.AddParameterInt(L"Is24HoursFormat", parameters.is24HoursFormat ? 1 : 0);
    processor.AddParameterInt(L"ReportingPeriodStart", parameters.periodStart);
    processor.AddParameterInt(L"ReportingPeriodEnd", parameters.periodEnd);
    processor.AddParameter(L"RegularHours", Variant(parameters.regularHours));
    // Placeholders are filled after the transformation, so "{key}" texts written by the stylesheet
    // are replaced; the empty check sees the filled text.
    const EString html = Text::ExpandPlaceholders(processor.Transform());
    if (html.IsEmpty())
        ThrowComError(E_FAIL, NoOutputText(processor, stylesheetPath));

    // Written beside the old report, which it replaces only when whole.
    AtomicWriteRules rules;
    // Failure text handed to the writer; its %1 and %2 are not filled in here.
    rules.failureText = L"The report could not be written to %1: %2 The file was left as it was.";
    AtomicFileWriter::Write(
        outputPath, [&](const EString& temporaryPath) { XmlFileWriter::WriteUtf16Text(html, temporaryPath); }, rules);
}

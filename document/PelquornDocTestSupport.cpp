#include "document/PelquornDocTestSupport.h"

#include "foundation/AppWindow.h"
#include "foundation/ComError.h"
#include "foundation/CTFile.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "testing/TestSupport.h"

// One category with id 4 holding tasks 7 and 9, the second with STATUS 1; each element carries an
// empty DESCRIPTION child.
const char kTwoTaskPlan[] =
    "<ROOT><CATEGORY ID=\"4\" NAME=\"Work\" STATUS=\"0\"><DESCRIPTION/>"
    "<TASK ID=\"7\" NAME=\"Write offer\" STATUS=\"0\" IMPORTANCE=\"1\" ESTIMATION=\"2.0\"><DESCRIPTION/></TASK>"
    "<TASK ID=\"9\" NAME=\"Call Ann\" STATUS=\"1\" IMPORTANCE=\"0\" ESTIMATION=\"1.0\"><DESCRIPTION/></TASK>"
    "</CATEGORY></ROOT>";

namespace {

// The documents folder, where the log and the default plan names live, is
// one of this test program's own: programs tested side by side share the
// real one and would read each other's log lines and plans.
void UsePrivateDocumentsFolder()
{
    // Static, so every fixture in the process points at the same scratch folder, which is computed
    // once on the first call.
    static const EString folder = MakeScratchFolder(L"documents");
    HKEY key = nullptr;
    // Sets the per-user Personal value under User Shell Folders, the value Windows reads as the
    // Documents path. If the key cannot be opened, the real folder stays in use and the function
    // returns quietly. The size passed is in bytes and counts the terminating null: a 20-character
    // path gives 42.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
                          0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return;
    ::RegSetValueExW(key, L"Personal", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                     static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(key);
    // Runs only after the registry value is written, so any log path looked up later is looked up
    // under the new folder.
    ForgetLogFilePath();
}

// Takes the next scripted answer. An empty queue and a queued nullopt both give nullopt, so a test
// can script a Cancel in the middle of a sequence and still give answers after it.
template <class T>
std::optional<T> Next(std::deque<std::optional<T>>& answers)
{
    if (answers.empty())
        return std::nullopt;
    std::optional<T> answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

// Each save question takes one queued button code. A question with none queued fails the test and
// answers Cancel, so the operation that asked is abandoned.
int RecordingPrompts::AskSaveChanges(const EString&)
{
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected save question";
        return IDCANCEL;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

// The open and save dialogs share this one queue, in the order they are called. A queued empty
// path counts as the user cancelling: it is taken from the queue and false is returned.
bool RecordingPrompts::Choose(EString& path)
{
    if (paths.empty()) {
        ADD_FAILURE() << "unexpected file dialog";
        return false;
    }
    path = paths.front();
    paths.pop_front();
    return !path.IsEmpty();
}

// The tick box is reported as whatever doNotAskAgain holds at each call, whether or not an answer
// is queued.
bool ScriptedDialogs::AskCompleteCategory(const EString& message, bool& tick)
{
    asked.push_back("complete");
    completeMessages.push_back(message);
    tick = doNotAskAgain;
    if (completeAnswers.empty())
        return false;
    const bool answer = completeAnswers.front();
    completeAnswers.pop_front();
    return answer;
}

// shownSchedule keeps the values the document proposed before they are overwritten. With no
// schedule queued, the outputs stay untouched and false means Cancel.
bool ScriptedDialogs::ChooseDeadlineSchedule(double& startDate, double& loadFactor)
{
    asked.push_back("schedule");
    shownSchedule = {startDate, loadFactor};
    if (schedules.empty())
        return false;
    std::tie(startDate, loadFactor) = schedules.front();
    schedules.pop_front();
    return true;
}

// shownProperties is copied before the answer replaces the values, so a test can check what the
// dialog was offered.
bool ScriptedDialogs::EditProperties(DocProperties& edited)
{
    asked.push_back("properties");
    shownProperties = edited;
    const std::optional<DocProperties> answer = Next(properties);
    if (!answer)
        return false;
    edited = *answer;
    return true;
}

// Each queued index picks from offered and is appended to chosen, which is not cleared first; an
// index outside offered throws std::out_of_range from at(). An empty index list still returns
// true, meaning OK with nothing chosen.
bool ScriptedDialogs::ChooseGoals(const std::vector<Goal>& offered, std::vector<Goal>& chosen)
{
    asked.push_back("goals");
    offeredGoals = offered;
    const std::optional<std::vector<int>> answer = Next(goalChoices);
    if (!answer)
        return false;
    for (int index : *answer)
        chosen.push_back(offered.at(static_cast<size_t>(index)));
    return true;
}

// Every call appends the values it was shown, even when it then cancels; an answer overwrites all
// three outputs at once.
bool ScriptedDialogs::EditLogin(EString& user, EString& password, bool& remember)
{
    asked.push_back("login");
    shownLogins.push_back({user, password, remember});
    const std::optional<Login> answer = Next(logins);
    if (!answer)
        return false;
    user = answer->user;
    password = answer->password;
    remember = answer->remember;
    return true;
}

// Unlike the dialogs, reportChoice is not a queue: every call gets the same answer until the test
// changes it.
bool ScriptedReports::ChooseReport(ReportRequest& request)
{
    shownRequest = request;
    if (!reportChoice)
        return false;
    request = *reportChoice;
    return true;
}

void ScriptedReports::RunReport(const ReportRequest& request, const EString& documentPath)
{
    // A failing reportError throws before the call is recorded, so reports lists only the reports
    // that ran.
    if (FAILED(reportError))
        ThrowComError(reportError, L"The stylesheet does not compile.");
    reports.emplace_back(request, documentPath);
}

bool ScriptedReports::ChooseExportFile(ExchangeChoice& choice)
{
    shownChoice = choice;
    if (!exchangeChoice)
        return false;
    choice = *exchangeChoice;
    return true;
}

bool ScriptedReports::ChooseImportFile(ExchangeChoice& choice)
{
    // Import reuses the export answer: both read exchangeChoice and both overwrite shownChoice.
    return ChooseExportFile(choice);
}

void ScriptedReports::RunConversionScript(const EString& script, const EString& input, const EString& output,
                                          const ScriptParameters& parameters)
{
    // The call is recorded before scriptEffect runs, and the effect gets that record, so it can
    // write the named output file for the document to read next.
    scripts.push_back({script, input, output, parameters});
    if (scriptEffect)
        scriptEffect(scripts.back());
}

void ScriptedSearch::SetCriteria(const EString& text)
{
    criteria = text;
    calls.push_back("criteria");
}

void ScriptedSearch::SetSelection(int categoryId, int taskId)
{
    calls.push_back("selection " + std::to_string(categoryId) + " " + std::to_string(taskId));
}

void ScriptedSearch::SetOptions(const FindOptions& options)
{
    // Encodes the four flags as one word. Whole word, case and regular expression each give a
    // letter or '-', then u or d gives the direction: a whole-word, case-matching downward search
    // gives "options wc-d".
    calls.push_back(std::string("options ") + (options.wholeWord ? "w" : "-") + (options.matchCase ? "c" : "-") +
                    (options.regularExpression ? "r" : "-") + (options.up ? "u" : "d"));
}

void ScriptedSearch::SetSort(int field, int direction)
{
    calls.push_back("sort " + std::to_string(field) + " " + std::to_string(direction));
}

bool ScriptedSearch::Run()
{
    // "run" is recorded even when error then throws, so the call list still shows the attempt.
    calls.push_back("run");
    if (FAILED(error))
        ThrowComError(error, L"The search stylesheet failed.");
    return hit;
}

bool ScriptedFinder::Run()
{
    if (FAILED(error))
        ThrowComError(error);
    return found;
}

// Every user tried is recorded. loggedIn stays true once any answer was true, so a later refused
// login does not log the session out.
bool ScriptedSession::Login(const EString& user, const EString&, bool)
{
    loginUsers.push_back(user);
    if (loginAnswers.empty())
        return false;
    const bool answer = loginAnswers.front();
    loginAnswers.pop_front();
    loggedIn = loggedIn || answer;
    return answer;
}

// Passes this as the creation parameter so Procedure can find the object. Registering the class a
// second time fails because the class already exists; the result is ignored and creation still
// uses that class.
RecordingWindow::RecordingWindow()
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"QuorvaneRecordingWindow";
    ::RegisterClassW(&windowClass);
    m_window = ::CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                 windowClass.hInstance, this);
}

RecordingWindow::~RecordingWindow()
{
    ::DestroyWindow(m_window);
}

EString RecordingWindow::Title() const
{
    // A title longer than 511 characters comes back cut short.
    wchar_t text[512] = {};
    ::GetWindowTextW(m_window, text, 512);
    return text;
}

LRESULT CALLBACK RecordingWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries the creation parameter. Storing it there makes self available for
    // WM_SETTEXT during creation and for every later message; messages that arrive before it find
    // no pointer and go to the default procedure.
    if (message == WM_NCCREATE)
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<RecordingWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && message == WM_SETTEXT)
        ++self->titleSets;
    // Every private message at or above WM_USER is recorded and answered with 0 instead of default
    // handling. Only WM_PELQUORN_COMMAND_STATE with a nonzero lParam has its CommandUiState
    // copied; all others keep a zeroed state.
    if (self && message >= WM_USER) {
        CommandUiState state = {};
        if (message == WM_PELQUORN_COMMAND_STATE && lParam)
            state = *reinterpret_cast<const CommandUiState*>(lParam);
        self->messages.push_back({message, wParam, state});
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// Order matters: the documents folder is redirected before the log's length is read, so m_logStart
// measures the log this test writes to, and the main window is checked before SetMainWindow is
// handed its handle.
void PlanDocTest::SetUp()
{
    ModelTest::SetUp();
    UsePrivateDocumentsFolder();
    ASSERT_NE(mainWindow.Handle(), nullptr);
    folder = MakeScratchFolder(L"plandoc");
    SetMainWindow(mainWindow.Handle());
    document.SetPrompts(&prompts);
    document.SetDialogs(&dialogs);
    document.SetReportServices(&reports);
    document.SetFindServices(&search, &finder);
    document.SetOnlineSession(&session);
    document.SetStatusBar(&statusBar);
    document.SetNewPlanListener(&newPlans);
    document.Attach(&observer);
    // Set here because the scratch folder path is only known after MakeScratchFolder.
    reports.tempDocPath = FileSystem::JoinPath(folder, L"temp.qvr");
    const std::string log = ReadFileBytes(GetLogFilePath());
    m_logStart = log.size();
}

void PlanDocTest::TearDown()
{
    // The main window is cleared before the base teardown. Any save answers still queued fail the
    // test, because a save question the test expected never came.
    SetMainWindow(nullptr);
    EXPECT_TRUE(prompts.answers.empty()) << "save answers left over";
    ModelTest::TearDown();
}

EString PlanDocTest::PlanFile(const wchar_t* name, const std::string& content)
{
    const EString path = FileSystem::JoinPath(folder, name);
    WriteFileBytes(path, content);
    return path;
}

void PlanDocTest::StartNew()
{
    // Clears what creating the plan produced, so a test sees only the dialogs, codes and window
    // messages of its own steps.
    ASSERT_TRUE(document.OnNewDocument());
    dialogs.asked.clear();
    observer.codes.clear();
    mainWindow.messages.clear();
}

int PlanDocTest::StartNewWithCategory(const wchar_t* name)
{
    StartNew();
    Category category(name, L"", 0, 0);
    // AddCategory is given 0 as the first argument and fills in the category's id, which is then
    // made current.
    EXPECT_TRUE(document.AddCategory(0, category));
    document.SetCurrentCategoryId(category.GetId());
    return category.GetId();
}

std::vector<DocNotifyCode> PlanDocTest::TakeCodes()
{
    std::vector<DocNotifyCode> codes;
    // Swapping the list out leaves the observer empty for the next call.
    codes.swap(observer.codes);
    return codes;
}

EString PlanDocTest::Saved(const EString& path) const
{
    CTFile file(path.c_str(), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    // Gives an empty text when the file cannot be opened, so a missing file and an empty one
    // compare the same.
    return file.IsOpen() ? file.ReadAll() : EString();
}

EString PlanDocTest::NewLogText() const
{
    const std::string log = ReadFileBytes(GetLogFilePath());
    // A log shorter than it was at SetUp gives no text rather than an out-of-range substr; the
    // added bytes are read as ANSI.
    const std::string added = log.size() > m_logStart ? log.substr(m_logStart) : std::string();
    return AnsiToWide(added.data(), added.size());
}

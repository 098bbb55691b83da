// Helpers of the planning-document tests: scripted dialogs and services, a recording main window, the fixture.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/PelquornDoc.h"
#include "document/model/ModelTestSupport.h"

// The document's questions: save prompts answered from a script, errors kept.
class RecordingPrompts : public IDocumentPrompts {
public:
    int AskSaveChanges(const EString& question) override;
    // Both path questions take from the same paths queue, so a test queues paths in the order the
    // open and save dialogs appear.
    bool ChooseOpenPath(const EString&, EString& path) override { return Choose(path); }
    bool ChooseSavePath(const EString&, const EString&, EString& path) override { return Choose(path); }
    void ShowError(const EString& text) override { errors.push_back(text); }
    void ShowNotice(const EString& text) override { notices.push_back(text); }

    // Button codes returned in order, one per save question; TearDown fails the test if any are
    // left.
    std::deque<int> answers;
    // An empty entry answers Cancel.
    std::deque<EString> paths;
    // Every error and notice text shown is kept in order; nothing here clears them.
    std::vector<EString> errors;
    std::vector<EString> notices;

private:
    bool Choose(EString& path);
};

// Each dialog answers with the next scripted answer, or Cancel when none is
// left; `asked` names the dialogs in the order they were shown.
class ScriptedDialogs : public IDocumentDialogs {
public:
    bool AskCompleteCategory(const EString& message, bool& doNotAskAgain) override;
    bool ChooseDeadlineSchedule(double& startDate, double& loadFactor) override;
    bool EditProperties(DocProperties& properties) override;
    bool ChooseGoals(const std::vector<Goal>& offered, std::vector<Goal>& chosen) override;
    bool EditLogin(EString& user, EString& password, bool& remember) override;

    // Used both for the values a login dialog was shown and for the scripted answer.
    struct Login {
        EString user;
        EString password;
        bool remember;
    };

    std::vector<std::string> asked;
    std::deque<bool> completeAnswers;
    // Reported as the tick box's state on every completion question.
    bool doNotAskAgain = false;
    std::vector<EString> completeMessages;
    // Each pair is a start date and a load factor, in that order.
    std::deque<std::pair<double, double>> schedules;
    std::pair<double, double> shownSchedule;
    // A queued nullopt cancels that one call without ending the script.
    std::deque<std::optional<DocProperties>> properties;
    DocProperties shownProperties;
    // Indexes into the offered goals; the chosen goals are appended in this order.
    std::deque<std::optional<std::vector<int>>> goalChoices;
    std::vector<Goal> offeredGoals;
    std::deque<std::optional<Login>> logins;
    std::vector<Login> shownLogins;
};

// Report and exchange services whose choices are fixed answers rather than queues, and which
// record reports and conversion scripts instead of running them.
class ScriptedReports : public IReportServices {
public:
    EString GetFirstTemplatePath() override { return templatePath; }
    EString GetReportOutputPath() override { return outputPath; }
    EString GetReportTempDocPath() override { return tempDocPath; }
    bool ChooseReport(ReportRequest& request) override;
    void RunReport(const ReportRequest& request, const EString& documentPath) override;
    void OpenWithShell(const EString& path) override { opened.push_back(path); }
    bool ChooseExportFile(ExchangeChoice& choice) override;
    bool ChooseImportFile(ExchangeChoice& choice) override;
    void RunConversionScript(const EString& script, const EString& input, const EString& output,
                             const ScriptParameters& parameters) override;

    EString templatePath;
    // The default output path given to the document; nothing here writes a file there.
    EString outputPath = L"C:\\out\\Report.htm";
    EString tempDocPath;
    std::optional<ReportRequest> reportChoice;
    ReportRequest shownRequest;
    // Any failing HRESULT makes RunReport throw instead of recording the report.
    HRESULT reportError = S_OK;
    std::vector<std::pair<ReportRequest, EString>> reports;
    std::vector<EString> opened;
    std::optional<ExchangeChoice> exchangeChoice;
    ExchangeChoice shownChoice;
    struct Script {
        EString script, input, output;
        ScriptParameters parameters;
    };
    std::vector<Script> scripts;
    // Writes the script's output file.
    std::function<void(const Script&)> scriptEffect;
};

// A find engine that records each setting as one text in calls, in order, so a test can compare
// the whole sequence. The found-task getters always report nothing found.
class ScriptedSearch : public IFindEngine {
public:
    void SetDocument(const XmlDocument& document) override { calls.push_back(document ? "document" : "none"); }
    void SetCriteria(const EString& text) override;
    EString GetCriteria() override { return criteria; }
    void SetStatusFilter(int code) override { calls.push_back("status " + std::to_string(code)); }
    void SetSelection(int categoryId, int taskId) override;
    void SetOptions(const FindOptions& options) override;
    void SetSort(int field, int direction) override;
    bool Run() override;
    bool IsTaskFound() override { return false; }
    int GetFoundTaskId() override { return 0; }
    int GetFoundCategoryId() override { return 0; }

    EString criteria;
    std::vector<std::string> calls;
    // What Run returns when error is S_OK.
    bool hit = false;
    HRESULT error = S_OK;
};

// Keeps the ids the document set and answers Run with found, or throws the set error; the found
// date and id are always zero.
class ScriptedFinder : public IPlanEntryFinder {
public:
    void SetDocument(const XmlDocument&) override {}
    void SetTaskId(int id) override { taskId = id; }
    void SetSecondId(int id) override { secondId = id; }
    bool Run() override;
    double GetFoundDate() override { return 0; }
    int GetFoundId() override { return 0; }

    int taskId = 0, secondId = 0;
    bool found = false;
    HRESULT error = S_OK;
};

// Counts how often the find window was shown and remembers the last target it was shown for.
class CountingFindWindow : public IFindWindow {
public:
    void ShowFor(IFindTarget& target) override
    {
        ++shown;
        shownFor = &target;
    }

    int shown = 0;
    IFindTarget* shownFor = nullptr;
};

// An online session that answers logins from a queue, refusing once the queue is empty, and
// records the people it was asked to sync or remove.
class ScriptedSession : public IOnlineSession {
public:
    bool Login(const EString& user, const EString& password, bool remember) override;
    bool IsLoggedIn() override { return loggedIn; }
    void SyncPerson(const Person& person) override { synced.push_back(person.GetName()); }
    void SyncPersonRemoved(const EString& name) override { removed.push_back(name); }
    EString GetStoredPassword() override { return storedPassword; }
    EString GetLastError() override { return lastError; }

    bool loggedIn = false;
    std::deque<bool> loginAnswers;
    std::vector<EString> loginUsers;
    EString storedPassword;
    // The text GetLastError returns; a test can replace it.
    EString lastError = L"Wrong password";
    std::vector<EString> synced;
    std::vector<EString> removed;
};

class CountingNewPlanListener : public INewPlanListener {
public:
    void OnNewPlan() override { ++told; }

    int told = 0;
};

// Records every notification code the document sends, in order; the subject is ignored.
class CodeObserver : public IObserver {
public:
    void Update(ISubject*, DocNotifyCode code) override { codes.push_back(code); }
    void OnAttach(ITabOrderProvider*) override {}
    std::vector<DocNotifyCode> codes;
};

// Keeps every pane text set, with its pane number, in the order they were set.
class RecordingStatusBar : public IStatusBarSink {
public:
    void SetPaneText(int pane, const EString& text) override { texts.emplace_back(pane, text); }
    std::vector<std::pair<int, EString>> texts;
};

// A top-level window that keeps the private messages sent to it.
class RecordingWindow {
public:
    RecordingWindow();
    ~RecordingWindow();
    HWND Handle() const { return m_window; }
    EString Title() const;

    // state stays zeroed unless the message carried a command state.
    struct Message {
        UINT message;
        WPARAM wParam;
        CommandUiState state;
    };
    std::vector<Message> messages;
    // How often the title was set.
    int titleSets = 0;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_window = nullptr;
};

class PlanDocTest : public ModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A named plan file in the scratch folder.
    EString PlanFile(const wchar_t* name, const std::string& content);
    // The document as a new, unnamed plan with nothing in it.
    void StartNew();
    // A new plan with one category of that name, chosen; the category's id.
    int StartNewWithCategory(const wchar_t* name);
    // The codes heard since the last call.
    std::vector<DocNotifyCode> TakeCodes();
    // The whole text of a file as written, or empty when it cannot be opened.
    EString Saved(const EString& path) const;
    // The lines the log gained since the fixture began.
    EString NewLogText() const;
    // A menu's command handed to a handler as the frame hands it on.
    template <class Handler>
    void SendCommandTo(Handler& handler, UINT id)
    {
        // The result is discarded. The command arrives from the main window's handle with an
        // lParam of 0, the way a menu item sends it.
        LRESULT result = 0;
        handler.ProcessWindowMessage(mainWindow.Handle(), WM_COMMAND, id, 0, result);
    }

    EString folder;
    RecordingWindow mainWindow;
    CPelquornDoc document;
    RecordingPrompts prompts;
    ScriptedDialogs dialogs;
    ScriptedReports reports;
    ScriptedSearch search;
    ScriptedFinder finder;
    CountingFindWindow findWindow;
    ScriptedSession session;
    CountingNewPlanListener newPlans;
    RecordingStatusBar statusBar;
    CodeObserver observer;

private:
    // Byte length of the log at SetUp; NewLogText skips this many bytes.
    size_t m_logStart = 0;
};

// Plans as their files hold them.
extern const char kTwoTaskPlan[];

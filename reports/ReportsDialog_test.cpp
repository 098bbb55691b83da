/*
 * Drives the reports dialog through ChooseReport with scripted steps and checks the request it
 * fills in. FourReports supplies four report files whose features cover each mix of category and
 * period. A fixed Wednesday with Monday weeks makes the listed periods predictable. The tests
 * cover which controls each report enables, the two output length limits that keep the dialog
 * open, custom periods that only a confirmed dialog keeps, and browsing for a category in a real
 * plan document. Steps that return false are ones whose dialog has not yet reached the state they
 * wait for.
 */
#include "reports/ReportsDialog.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "dialogs/CategoryDialogIds.h"
#include "dialogs/SmallDialogIds.h"
#include "document/PelquornDoc.h"
#include "document/SilentPrompts.h"
#include "foundation/Clock.h"
#include "foundation/FileSystem.h"
#include "foundation/Language.h"
#include "foundation/OleDate.h"
#include "foundation/Options.h"
#include "reports/CustomFiles.h"
#include "reports/ReportChoice.h"
#include "testing/DialogDriver.h"
#include "testing/TestSupport.h"
#include "testing/WindowShot.h"

namespace {

// Four reports, listed in this order; the dialog sorts them by name.
class FourReports : public CustomFiles {
public:
    struct Row {
        const wchar_t* path;
        const wchar_t* name;
        Feature feature;
    };
    // The first two flags of each Feature say whether a report uses a category and a period: Tasks
    // by category uses only the category, Daily plan only the period.
    const std::vector<Row> rows = {
        {L"C:\\reports\\tasks.xsl", L"Tasks by category", Feature(1, 0, 0)},
        {L"C:\\reports\\daily.xsl", L"Daily plan", Feature(0, 1, 0)},
        {L"C:\\reports\\both.xsl", L"Both", Feature(1, 1, 1)},
        {L"C:\\reports\\neither.xsl", L"Neither", Feature(0, 0, 1)},
    };

    // Paths are given in rows order, which the dialog's feature list and the request's stylesheet
    // follow.
    void EnumerateFiles(std::vector<EString>& files) override
    {
        for (const Row& row : rows)
            files.push_back(row.path);
    }
    EString GetDisplayName(const EString& path) override { return Find(path).name; }
    Feature GetFeature(const EString& path) override { return Find(path).feature; }
    EString GetFolderName() override { return L"Reports"; }

private:
    const Row& Find(const EString& path) const
    {
        for (const Row& row : rows)
            if (path == row.path)
                return row;
        // An unknown path falls back to the first row rather than failing.
        return rows.front();
    }
};

bool IsEnabled(HWND dialog, int id)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

// Selects the row showing the name, or clears the selection for null.
void SelectReport(HWND dialog, const wchar_t* name)
{
    const HWND list = ::GetDlgItem(dialog, IDC_REPORTS_LIST);
    // Index -1 applies the change to every row, so all rows are deselected first; for a null name
    // that is the whole effect.
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED);
    if (!name)
        return;
    LVFINDINFOW find = {};
    find.flags = LVFI_STRING;
    find.psz = name;
    // Matches the row's shown name exactly.
    const int row = ListView_FindItem(list, -1, &find);
    // A failed ASSERT in a void helper ends only the helper; the test goes on with the failure
    // recorded.
    ASSERT_GE(row, 0) << "no row";
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so the notification a user's pick would send is posted.
// Posting lets the step return before the handler opens the modal range dialog.
void ChoosePeriod(HWND dialog, int index)
{
    ::SendDlgItemMessageW(dialog, IDC_REPORT_PERIOD, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_REPORT_PERIOD, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDC_REPORT_PERIOD)));
}

int PeriodSelection(HWND dialog)
{
    return static_cast<int>(::SendDlgItemMessageW(dialog, IDC_REPORT_PERIOD, CB_GETCURSEL, 0, 0));
}

int PeriodCount(HWND dialog)
{
    return static_cast<int>(::SendDlgItemMessageW(dialog, IDC_REPORT_PERIOD, CB_GETCOUNT, 0, 0));
}

void SetPickedDate(HWND dialog, int id, int year, int month, int day)
{
    // SYSTEMTIME's fields in order are year, month, weekday, day and then the time; the weekday is
    // left 0.
    SYSTEMTIME time = {static_cast<WORD>(year), static_cast<WORD>(month), 0, static_cast<WORD>(day), 0, 0, 0, 0};
    ::SendDlgItemMessageW(dialog, id, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&time));
}

// A dialog opened over the reports dialog.
DialogStep InNestedDialog(std::function<void(HWND)> act)
{
    return [act](HWND outer) {
        const HWND nested = FindThreadDialog();
        // No dialog yet, or only the reports dialog itself, means the nested dialog has not
        // opened.
        if (!nested || nested == outer)
            return false;
        act(nested);
        return true;
    };
}

class ReportsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings written by earlier runs would otherwise change what the dialog shows.
        ClearProgramRegistry();
        // English texts, so the message texts checked below match.
        ASSERT_TRUE(Resource::Load(SourcePath(L"resources/Language/English.txt")));
        // List view for the reports, tree view for browsing categories, and date pickers for the
        // range dialog.
        const INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                                                      ICC_DATE_CLASSES};
        ::InitCommonControlsEx(&controls);
        // Stored periods outlive a dialog, so each test starts with none.
        StoredReportPeriods().clear();
        // A Wednesday: this week runs from Monday 11 March 2024 with Monday weeks.
        Clock::SetNowForTesting(MakeOleDate(2024, 3, 13));
        Options::SetStartOfWeek(2);
        // This is what the output field shows on opening.
        request.outputPath = L"C:\\temp\\Report.htm";
    }
    void TearDown() override
    {
        StoredReportPeriods().clear();
        Clock::ResetForTesting();
        ClearProgramRegistry();
    }

    INT_PTR Choose(std::vector<DialogStep> steps)
    {
        // ChooseReport's result sets chosen inside the modal call, while the steps drive the
        // dialog.
        return RunModalSteps([&] { return INT_PTR(chosen = ChooseReport(reports, document, request) ? IDOK : IDCANCEL); },
                             std::move(steps));
    }

    FourReports reports;
    CPelquornDoc* document = nullptr;
    ReportRequest request;
    INT_PTR chosen = 0;
};

TEST_F(ReportsDialogTest, TheSelectedReportEnablesWhatItUsesAndOkWantsAReportAndAnOutput)
{
    const struct {
        const wchar_t* report;
        bool category;
        bool period;
    } cases[] = {
        {L"Tasks by category", true, false},
        {L"Daily plan", false, true},
        {L"Both", true, true},
        {L"Neither", false, false},
        {nullptr, false, false},
    };
    Choose({[&](HWND dialog) {
                EXPECT_EQ(ListView_GetItemCount(::GetDlgItem(dialog, IDC_REPORTS_LIST)), 4);
                EXPECT_FALSE(IsEnabled(dialog, IDOK)) << "no report yet";
                EXPECT_FALSE(IsEnabled(dialog, IDC_REPORT_CATEGORY));
                EXPECT_FALSE(IsEnabled(dialog, IDC_REPORT_PERIOD));
                EXPECT_EQ(ItemText(dialog, IDC_REPORT_OUTPUT), L"C:\\temp\\Report.htm");
                // Each case selects one row, or none, and checks both groups and OK.
                for (const auto& test : cases) {
                    SelectReport(dialog, test.report);
                    const char* name = test.report ? "a report" : "none";
                    for (const int id : {IDC_REPORT_CATEGORY_LABEL, IDC_REPORT_CATEGORY, IDC_REPORT_CATEGORY_BROWSE})
                        EXPECT_EQ(IsEnabled(dialog, id), test.category) << name << " " << id;
                    for (const int id : {IDC_REPORT_PERIOD_LABEL, IDC_REPORT_PERIOD})
                        EXPECT_EQ(IsEnabled(dialog, id), test.period) << name << " " << id;
                    // The output field is already filled, so OK follows the selection alone.
                    EXPECT_EQ(IsEnabled(dialog, IDOK), test.report != nullptr) << name;
                }
                SelectReport(dialog, L"Daily plan");
                // Emptying the output disables OK even with a row selected.
                SetItemText(dialog, IDC_REPORT_OUTPUT, L"");
                EXPECT_FALSE(IsEnabled(dialog, IDOK)) << "no output";
                SetItemText(dialog, IDC_REPORT_OUTPUT, L"C:\\reports\\week.htm");
                EXPECT_TRUE(IsEnabled(dialog, IDOK));
                // Index 1 is last week, which the request checks below.
                ChoosePeriod(dialog, 1);
                return true;
            },
            [&](HWND dialog) {
                EXPECT_FALSE(SaveWindowScreenshot(dialog, L"ReportsDialog").empty());
                ClickButton(dialog, IDOK);
                return true;
            }});
    ASSERT_EQ(chosen, IDOK);
    EXPECT_EQ(request.stylesheet, L"C:\\reports\\daily.xsl") << "the row leads back to its file";
    EXPECT_EQ(request.outputPath, L"C:\\reports\\week.htm");
    // With Monday weeks, the week before the fixed Wednesday's runs from Monday to Sunday.
    EXPECT_DOUBLE_EQ(request.periodStart, MakeOleDate(2024, 3, 4)) << "last week";
    EXPECT_DOUBLE_EQ(request.periodEnd, MakeOleDate(2024, 3, 10));
}

TEST_F(ReportsDialogTest, AnOutputPathLongerThanTheFieldTakesKeepsTheDialogOpenSayingWhy)
{
    EString told;
    Choose({[&](HWND dialog) {
                SelectReport(dialog, L"Neither");
                // 3 + 260 + 4 gives 267 characters, beyond the 250 the field takes, so reading the
                // fields on OK refuses the text.
                SetItemText(dialog, IDC_REPORT_OUTPUT, (L"C:\\" + EString(260, L'a') + L".htm").c_str());
                ClickButton(dialog, IDOK);
                return true;
            },
            AnswerMessageBox(told, nullptr),
            [&](HWND dialog) {
                // The dialog takes the focus back to the field once the box is gone.
                if (FindThreadDialog() != dialog || FocusedItemId(dialog) != IDC_REPORT_OUTPUT)
                    return false;
                SetItemText(dialog, IDC_REPORT_OUTPUT, L"C:\\r.htm");
                ClickButton(dialog, IDOK);
                return true;
            }});
    ASSERT_EQ(chosen, IDOK);
    // The message names the typed length, 267.
    EXPECT_NE(told.find(L"holds 267 characters, but it keeps at most"), EString::npos) << told.c_str();
    EXPECT_EQ(request.outputPath, L"C:\\r.htm");
    EXPECT_EQ(request.stylesheet, L"C:\\reports\\neither.xsl");
}

// A relative name is written in the program's folder: 250 characters the
// field takes made a path of 270, which no program opened.
TEST_F(ReportsDialogTest, ANameWhosePathWouldBeTooLongIsRefusedAsSaveAsRefusesIt)
{
    // Exactly 250 characters fit the field, so only the full-path check can refuse them once the
    // current folder is added in front.
    const EString name = EString(246, L'a') + L".htm";
    const size_t length = FileSystem::GetFullPath(name).size();
    // The test only means something if the current folder pushes the full path past 259.
    ASSERT_GT(length, 259u);
    EString told;
    Choose({[&](HWND dialog) {
                SelectReport(dialog, L"Neither");
                SetItemText(dialog, IDC_REPORT_OUTPUT, name.c_str());
                ClickButton(dialog, IDOK);
                return true;
            },
            AnswerMessageBox(told, L"ReportsDialog_long_path"),
            [&](HWND dialog) {
                if (FindThreadDialog() != dialog || FocusedItemId(dialog) != IDC_REPORT_OUTPUT)
                    return false;
                // The refused text stays in the field unchanged.
                EXPECT_EQ(ItemText(dialog, IDC_REPORT_OUTPUT), name) << "kept as typed";
                SetItemText(dialog, IDC_REPORT_OUTPUT, L"C:\\r.htm");
                ClickButton(dialog, IDOK);
                return true;
            }});
    ASSERT_EQ(chosen, IDOK);
    EXPECT_NE(told.find(L"the file's path would have " + std::to_wstring(length) + L" characters, and a path has at "
                        L"most 259"),
              EString::npos)
        << told.c_str();
    EXPECT_EQ(request.outputPath, L"C:\\r.htm");
}

TEST_F(ReportsDialogTest, ACustomPeriodIsStoredOnceAndOnlyAConfirmedDialogKeepsIt)
{
    // Picks one range and confirms it; it is used twice in each run.
    auto pickMarch = InNestedDialog([](HWND range) {
        SetPickedDate(range, IDC_DATE_RANGE_FROM, 2024, 3, 1);
        SetPickedDate(range, IDC_DATE_RANGE_TO, 2024, 3, 20);
        ClickButton(range, IDOK);
    });
    const EString march = ReportPeriodList::FormatPeriod({MakeOleDate(2024, 3, 1), MakeOleDate(2024, 3, 20)});
    // Runs twice, cancelled first, when nothing may be stored, and then confirmed.
    for (const int button : {IDCANCEL, IDOK}) {
        Choose({[&](HWND dialog) {
                    SelectReport(dialog, L"Daily plan");
                    // With no stored periods there are four entries, and index 3 is the custom
                    // one.
                    EXPECT_EQ(PeriodCount(dialog), 4);
                    ChoosePeriod(dialog, 3);
                    return true;
                },
                pickMarch,
                [&](HWND dialog) {
                    // The new range is inserted at the top, making five entries with index 0
                    // selected.
                    if (PeriodCount(dialog) != 5)
                        return false;
                    EXPECT_EQ(PeriodSelection(dialog), 0);
                    EXPECT_EQ(ItemText(dialog, IDC_REPORT_PERIOD), march);
                    // The custom entry has moved to index 4, and picking the same range again must
                    // not add a second entry.
                    ChoosePeriod(dialog, 4);
                    return true;
                },
                pickMarch,
                [&](HWND dialog) {
                    if (PeriodSelection(dialog) != 0)
                        return false;
                    EXPECT_EQ(PeriodCount(dialog), 5) << "the same period again is not added";
                    ClickButton(dialog, button);
                    return true;
                }});
        if (button == IDCANCEL) {
            EXPECT_EQ(chosen, IDCANCEL);
            EXPECT_TRUE(StoredReportPeriods().empty()) << "a cancelled dialog takes its periods with it";
        }
    }
    ASSERT_EQ(chosen, IDOK);
    EXPECT_DOUBLE_EQ(request.periodStart, MakeOleDate(2024, 3, 1));
    EXPECT_DOUBLE_EQ(request.periodEnd, MakeOleDate(2024, 3, 20));
    ASSERT_EQ(StoredReportPeriods().size(), 1u) << "kept for the next report of this run";

    // The next report offers it on top, and a cancelled range leaves "CustomWeek", this week.
    Choose({[&](HWND dialog) {
                SelectReport(dialog, L"Daily plan");
                // The range stored by the confirmed run is listed on top, so the custom entry is
                // now index 4.
                EXPECT_EQ(PeriodCount(dialog), 5);
                ChoosePeriod(dialog, 4);
                return true;
            },
            InNestedDialog([](HWND range) { ClickButton(range, IDCANCEL); }),
            [&](HWND dialog) {
                if (FindThreadDialog() != dialog)
                    return false;
                // Cancelling the range dialog keeps the custom entry selected, which the request
                // reads as this week.
                EXPECT_EQ(PeriodSelection(dialog), 4);
                ClickButton(dialog, IDOK);
                return true;
            }});
    ASSERT_EQ(chosen, IDOK);
    // This week runs from the Monday to the Sunday around the fixed Wednesday.
    EXPECT_DOUBLE_EQ(request.periodStart, MakeOleDate(2024, 3, 11));
    EXPECT_DOUBLE_EQ(request.periodEnd, MakeOleDate(2024, 3, 17));
}

class ReportsDialogCategoryTest : public ReportsDialogTest {
protected:
    void SetUp() override
    {
        ReportsDialogTest::SetUp();
        planDocument.SetPrompts(&prompts);
        ASSERT_TRUE(planDocument.OnNewDocument());
        planDocument.SetStatusFilter(0);
        // Home is added under parent 0 and Garden under Home, so Garden is only found by
        // descending.
        home = Add(0, L"Home");
        garden = Add(home, L"Garden");
        document = &planDocument;
    }
    // Returns the id the document gave the category when it was added.
    int Add(int parentId, const wchar_t* name)
    {
        Category category(name, L"", 0, 0);
        EXPECT_TRUE(planDocument.AddCategory(parentId, category));
        return category.GetId();
    }
    static void SelectTreeItem(HWND tree, HTREEITEM item, int id)
    {
        // Depth-first over the siblings: each item is expanded before its children are searched,
        // and the first item whose lParam equals the id is selected.
        for (; item; item = TreeView_GetNextSibling(tree, item)) {
            TVITEMW data = {};
            data.mask = TVIF_PARAM;
            data.hItem = item;
            if (TreeView_GetItem(tree, &data) && static_cast<int>(data.lParam) == id) {
                TreeView_SelectItem(tree, item);
                return;
            }
            TreeView_Expand(tree, item, TVE_EXPAND);
            SelectTreeItem(tree, TreeView_GetChild(tree, item), id);
        }
    }

    SilentPrompts prompts;
    CPelquornDoc planDocument;
    int home = 0;
    int garden = 0;
};

TEST_F(ReportsDialogCategoryTest, TheCategoryButtonBrowsesTheCategoriesAndShowsTheChosenName)
{
    // The request's category is shown by name when the dialog opens.
    request.categoryId = home;
    Choose({[&](HWND dialog) {
                EXPECT_EQ(ItemText(dialog, IDC_REPORT_CATEGORY), L"Home");
                SelectReport(dialog, L"Tasks by category");
                ClickButton(dialog, IDC_REPORT_CATEGORY_BROWSE);
                return true;
            },
            InNestedDialog([&](HWND browse) {
                const HWND tree = ::GetDlgItem(browse, IDC_BROWSE_CATEGORY_TREE);
                SelectTreeItem(tree, TreeView_GetRoot(tree), garden);
                ClickButton(browse, IDOK);
            }),
            [&](HWND dialog) {
                // Waits until the browse dialog has closed and its choice shows in the field.
                if (ItemText(dialog, IDC_REPORT_CATEGORY) != L"Garden")
                    return false;
                EXPECT_FALSE(SaveWindowScreenshot(dialog, L"ReportsDialogCategory").empty());
                ClickButton(dialog, IDOK);
                return true;
            }});
    ASSERT_EQ(chosen, IDOK);
    // The browsed category comes back in the request; Tasks by category is the first file even
    // though its name sorts last in the list.
    EXPECT_EQ(request.categoryId, garden);
    EXPECT_EQ(request.stylesheet, L"C:\\reports\\tasks.xsl");
}

} // namespace

/*
 * Exercises CFindDialog through its real controls, with a RecordingSearch as the document so each
 * Find Next can be checked for its text and options. ShowFor creates the window on first use and
 * afterwards only shows it again. The tests rely on this to check that Cancel hides rather than
 * destroys, and that the text and switches survive between openings. TearDown destroys the window
 * the fixture's dialog made before running the base fixture's teardown.
 */
#include <gtest/gtest.h>

#include "dialogs/FindDialog.h"
#include "dialogs/testdata/TaskDialogTestSupport.h"
#include "testing/DialogDriver.h"
#include "testing/TestSupport.h"
#include "testing/WindowShot.h"

namespace {

// The document's find, keeping what it was asked to look for.
class RecordingSearch : public IFindTarget {
public:
    // Keeps only the latest search; runs counts how many came in.
    void Find(const EString& text, const FindOptions& given) override
    {
        criteria = text;
        options = given;
        ++runs;
    }

    EString criteria;
    FindOptions options;
    int runs = 0;
};

class FindDialogTest : public TaskDialogsTest {
protected:
    void TearDown() override
    {
        // Cancel only hides the window, so it is usually still there to destroy; IsWindow skips a
        // dialog that was never created.
        if (dialog.IsWindow())
            dialog.DestroyWindow();
        TaskDialogsTest::TearDown();
    }

    // BM_CLICK runs the dialog's command handling as a user's click would, including the
    // unchecking of the other radio button.
    void Click(int id) { ::SendDlgItemMessageW(dialog, id, BM_CLICK, 0, 0); }
    bool IsChecked(int id) { return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

    RecordingSearch search;
    CFindDialog dialog;
};

} // namespace

TEST_F(FindDialogTest, FindNextIsEnabledOnlyWhileThereIsAText)
{
    dialog.ShowFor(search);
    ASSERT_TRUE(dialog.IsWindow());
    // searchText starts empty, so OnInitDialog leaves Find Next disabled.
    EXPECT_FALSE(IsItemEnabled(dialog, IDC_FIND_NEXT));
    // Setting the text sends EN_CHANGE, and OnTextChanged reads the box into searchText and
    // enables the button.
    SetItemText(dialog, IDC_FIND_TEXT, L"passport");
    EXPECT_TRUE(IsItemEnabled(dialog, IDC_FIND_NEXT));
    // The screenshot is taken only once the window is really shown.
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(dialog) != FALSE; }));
    EXPECT_FALSE(SaveWindowScreenshot(dialog, L"FindDialog").empty());
    SetItemText(dialog, IDC_FIND_TEXT, L"");
    EXPECT_FALSE(IsItemEnabled(dialog, IDC_FIND_NEXT));
}

TEST_F(FindDialogTest, CancelHidesTheWindowAndTheNextFindShowsTheSameOne)
{
    dialog.ShowFor(search);
    const HWND first = dialog;
    EXPECT_TRUE(::IsWindowVisible(first));
    EXPECT_TRUE(::IsChild(first, ::GetFocus())) << "it takes the focus";
    // The handle stays valid after Cancel; only its visibility changes.
    Click(IDCANCEL);
    EXPECT_TRUE(::IsWindow(first));
    EXPECT_FALSE(::IsWindowVisible(first));
    dialog.ShowFor(search);
    // The same handle shows that ShowFor did not create a second window.
    EXPECT_EQ(static_cast<HWND>(dialog), first);
    EXPECT_TRUE(::IsWindowVisible(first));
}

TEST_F(FindDialogTest, TheTextAndTheFourOptionsStayBetweenOpenings)
{
    dialog.ShowFor(search);
    EXPECT_TRUE(IsChecked(IDC_FIND_DOWN)) << "a search goes down at first";
    SetItemText(dialog, IDC_FIND_TEXT, L"offer");
    // Up and Down form a radio pair, so clicking Up unchecks Down; the other three are check
    // boxes.
    for (const int id : {IDC_FIND_MATCH_CASE, IDC_FIND_WHOLE_WORD, IDC_FIND_REGULAR_EXPRESSION, IDC_FIND_UP})
        Click(id);
    Click(IDCANCEL);
    dialog.ShowFor(search);
    EXPECT_EQ(ItemText(dialog, IDC_FIND_TEXT), L"offer");
    for (const int id : {IDC_FIND_MATCH_CASE, IDC_FIND_WHOLE_WORD, IDC_FIND_REGULAR_EXPRESSION, IDC_FIND_UP})
        EXPECT_TRUE(IsChecked(id)) << id;
    EXPECT_FALSE(IsChecked(IDC_FIND_DOWN));
    // The hidden window kept the typed text, so the button is still enabled.
    EXPECT_TRUE(IsItemEnabled(dialog, IDC_FIND_NEXT));
}

TEST_F(FindDialogTest, FindNextSearchesTheDocumentWithTheTextAndOptionsShown)
{
    const struct {
        const char* name;
        std::vector<int> clicked;
        FindOptions expected;
    } cases[] = {
        {"as it opens", {}, {}},
        {"match case, up", {IDC_FIND_MATCH_CASE, IDC_FIND_UP}, {.matchCase = true, .up = true}},
        {"whole words", {IDC_FIND_WHOLE_WORD}, {.wholeWord = true}},
        {"an expression, down again", {IDC_FIND_REGULAR_EXPRESSION, IDC_FIND_UP, IDC_FIND_DOWN},
         {.regularExpression = true}},
    };
    for (const auto& test : cases) {
        // A fresh dialog per case, so no switch clicked in an earlier case remains. In the last
        // case Down is clicked again after Up, and GetOptions sets up only when searchDown is 0,
        // so up comes out false.
        CFindDialog fresh;
        fresh.ShowFor(search);
        SetItemText(fresh, IDC_FIND_TEXT, L"renew");
        for (const int id : test.clicked)
            ::SendDlgItemMessageW(fresh, id, BM_CLICK, 0, 0);
        // Clears the previous case's record, so runs counts only this Find Next.
        search = RecordingSearch();
        ::SendDlgItemMessageW(fresh, IDC_FIND_NEXT, BM_CLICK, 0, 0);
        EXPECT_EQ(search.runs, 1) << test.name;
        EXPECT_EQ(search.criteria, L"renew") << test.name;
        EXPECT_EQ(search.options.matchCase, test.expected.matchCase) << test.name;
        EXPECT_EQ(search.options.wholeWord, test.expected.wholeWord) << test.name;
        EXPECT_EQ(search.options.regularExpression, test.expected.regularExpression) << test.name;
        EXPECT_EQ(search.options.up, test.expected.up) << test.name;
        EXPECT_TRUE(::IsWindowVisible(fresh)) << "it stays open";
        // Destroyed here, because TearDown only destroys the fixture's own dialog.
        fresh.DestroyWindow();
    }
}

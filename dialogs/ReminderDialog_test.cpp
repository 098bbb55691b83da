/*
 * Drives a modeless CReminderDialog that SetUp creates for task 7 with 30 minutes and a
 * RecordingReminderSink, and checks what the sink hears when presets are picked, minutes typed and
 * buttons clicked. Each simulated action is followed by Pump, so work the dialog posts has run
 * before a test reads the sink or the controls. A refusal shows as a second window, which a
 * DialogAnswerer callback reads and closes with OK. The English language file is loaded first
 * because the tests compare the refusal's translated words.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/ReminderDialog.h"
#include "dialogs/ReminderSnoozePresets.h"
#include "foundation/Language.h"
#include "testing/DialogDriver.h"
#include "testing/TestSupport.h"
#include "testing/WindowShot.h"

namespace {

// Turns each IReminderAction call into one line of text holding the task id, plus the minutes for
// a snooze, so a test compares the whole sequence, order and count at once; a snooze of task 7 by
// 60 minutes is kept as "snooze 7 60".
class RecordingReminderSink : public IReminderAction {
public:
    void LocateTask(int taskId) override { calls.push_back(L"locate " + std::to_wstring(taskId)); }
    void OpenTask(int taskId) override { calls.push_back(L"open " + std::to_wstring(taskId)); }
    void SnoozeReminder(int taskId, int minutes) override
    {
        calls.push_back(L"snooze " + std::to_wstring(taskId) + L" " + std::to_wstring(minutes));
    }
    void DismissReminder(int taskId) override { calls.push_back(L"dismiss " + std::to_wstring(taskId)); }

    // Grows across a test; each loop clears it before acting so only that action's calls are
    // compared.
    std::vector<std::wstring> calls;
};

// Everything posted so far (clicks, reloads) has been handled on return.
void Pump()
{
    MSG message;
    // A null window takes messages for every window of this thread, the dialog's controls
    // included, and the loop stops only once the queue is empty, so messages posted during
    // dispatch are handled too.
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

class ReminderDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Stored settings and the dictionary are cleared before the English file loads, so no
        // earlier test's texts or choices carry over; TearDown clears both again.
        ClearProgramRegistry();
        Resource::Dictionary().Clear();
        ASSERT_TRUE(Resource::Load(SourcePath(L"resources/Language/English.txt")));
        dialog.taskName = L"Send the quarterly figures";
        dialog.taskId = 7;
        dialog.minutes = 30;
        dialog.SetActionSink(&sink);
        ASSERT_NE(dialog.Create(nullptr), nullptr);
        dialog.ShowWindow(SW_SHOW);
        Pump();
    }
    void TearDown() override
    {
        dialog.DestroyWindow();
        Resource::Dictionary().Clear();
        ClearProgramRegistry();
    }

    // Picks a list entry as the combo does: selection, then its notification.
    void ChoosePreset(int index)
    {
        ::SendDlgItemMessageW(dialog, IDC_REMINDER_MINUTES, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_REMINDER_MINUTES, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_REMINDER_MINUTES)));
        // CB_SETCURSEL sends no selection notification of its own, which is why the WM_COMMAND
        // above delivers CBN_SELCHANGE before the queue is drained.
        Pump();
    }

    RecordingReminderSink sink;
    CReminderDialog dialog;
};

TEST_F(ReminderDialogTest, ListsThePresetsInOrderAndAPresetSnoozesByItsMinutes)
{
    const HWND combo = dialog.GetDlgItem(IDC_REMINDER_MINUTES);
    // One combo entry per preset, and the field starts at "30" because SetUp set minutes to 30.
    ASSERT_EQ(::SendMessageW(combo, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(ReminderSnoozePresets.size()));
    EXPECT_EQ(ItemText(dialog, IDC_REMINDER_MINUTES), L"30");
    EXPECT_FALSE(SaveWindowScreenshot(dialog, L"ReminderDialog").empty());

    for (int index = 0; index < static_cast<int>(ReminderSnoozePresets.size()); ++index) {
        const SnoozePreset& preset = ReminderSnoozePresets[static_cast<size_t>(index)];
        sink.calls.clear();
        // For index 4, the 1HOUR preset, the field must show "60" and the snooze button must
        // report "snooze 7 60".
        ChoosePreset(index);
        const std::wstring minutes = std::to_wstring(preset.minutes);
        EXPECT_EQ(ItemText(dialog, IDC_REMINDER_MINUTES), minutes) << preset.key;
        ClickButton(dialog, IDC_REMINDER_SNOOZE);
        Pump();
        EXPECT_EQ(sink.calls, std::vector<std::wstring>{L"snooze 7 " + minutes}) << preset.key;
    }
}

// Anything else is refused in words over the alert, which stays due: a
// snooze of no minutes would fire again at once, one of years is a slip.
TEST_F(ReminderDialogTest, SnoozesOnlyByATypedWholeNumberFromOneMinuteToAYears)
{
    // Bounds: 525600 is 365 days of 1440 minutes, the largest taken, and 525601 the first refused.
    // 2147483647 fits an int yet is over a year; 4000000000 and 99999999999 do not fit 32 bits.
    // Blanks around a number, as in " 90 ", are taken.
    const struct {
        const wchar_t* typed;
        std::vector<std::wstring> calls;
        const wchar_t* held; // in the words of the refusal; null when taken
    } cases[] = {
        {L"45", {L"snooze 7 45"}, nullptr},
        {L" 90 ", {L"snooze 7 90"}, nullptr},
        {L"1", {L"snooze 7 1"}, nullptr},
        {L"0", {}, L"holds \"0\""},
        {L"abc", {}, L"holds \"abc\""},
        {L"-5", {}, L"holds \"-5\""},
        {L"12abc", {}, L"holds \"12abc\""},
        {L"", {}, L"is empty"},
        {L"99999999999", {}, L"holds \"99999999999\""},
        {L"525600", {L"snooze 7 525600"}, nullptr},
        {L"525601", {}, L"holds \"525601\""},
        {L"2147483647", {}, L"holds \"2147483647\""},
        {L"4000000000", {}, L"holds \"4000000000\""},
    };
    std::vector<EString> told;
    // Called with dialogs as they are shown; the reminder dialog itself is skipped, and any other
    // window has its text kept and is closed with OK so the run does not block.
    const DialogAnswerer answerer([&](HWND shown) {
        if (shown == dialog.m_hWnd)
            return;
        told.push_back(ItemText(shown, 0xFFFF));
        if (told.size() == 1) {
            EXPECT_FALSE(SaveWindowScreenshot(shown, L"ReminderDialogMinutesRefused").empty());
        }
        ClickButton(shown, IDOK);
    });
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << EString(test.typed).c_str() << "\"");
        sink.calls.clear();
        told.clear();
        SetItemText(dialog, IDC_REMINDER_MINUTES, test.typed);
        ClickButton(dialog, IDC_REMINDER_SNOOZE);
        Pump();
        EXPECT_EQ(sink.calls, test.calls);
        if (!test.held) {
            EXPECT_TRUE(told.empty());
            continue;
        }
        // A bad entry brings exactly one refusal, and the field keeps what was typed, so "12abc"
        // is not cut back to 12.
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], L"The field \"Remind me in \u2026 minutes\" " + EString(test.held) +
                               L". It takes a whole number from 1 to 525600. Nothing was saved: correct it and try "
                               L"again.");
        EXPECT_EQ(ItemText(dialog, IDC_REMINDER_MINUTES), test.typed) << "kept as typed";
    }
}

TEST_F(ReminderDialogTest, ARefusedNumberKeepsTheLastGoodMinutes)
{
    const DialogAnswerer answerer([&](HWND shown) {
        if (shown != dialog.m_hWnd)
            ClickButton(shown, IDOK);
    });
    SetItemText(dialog, IDC_REMINDER_MINUTES, L"0");
    ClickButton(dialog, IDC_REMINDER_SNOOZE);
    Pump();
    // 30 is what SetUp gave; the refused 0 must not reach the member.
    EXPECT_EQ(dialog.minutes, 30u);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_GE(answerer.AnsweredCount(), 1) << "the refusal was shown";
}

TEST_F(ReminderDialogTest, EachButtonTellsTheSinkAboutTheTask)
{
    const struct {
        int button;
        const wchar_t* call; // null: nothing
    } cases[] = {
        {IDC_REMINDER_LOCATE, L"locate 7"},
        {IDC_REMINDER_OPEN, L"open 7"},
        {IDCANCEL, L"dismiss 7"},
        {IDOK, nullptr},
    };
    // Cancel reports a dismiss and OK reports nothing; the sink is cleared before each click so
    // one button's call is not counted for the next.
    for (const auto& test : cases) {
        sink.calls.clear();
        ClickButton(dialog, test.button);
        Pump();
        const std::vector<std::wstring> expected =
            test.call ? std::vector<std::wstring>{test.call} : std::vector<std::wstring>{};
        EXPECT_EQ(sink.calls, expected) << test.button;
        // Hiding is the owner's business.
        EXPECT_TRUE(dialog.IsWindowVisible()) << test.button;
    }
}

TEST_F(ReminderDialogTest, TheListDroppedDownAndClosedLeavesTheMinutesInTheField)
{
    const HWND combo = dialog.GetDlgItem(IDC_REMINDER_MINUTES);
    // The member is pushed into the controls, so the field shows "10" before the list opens.
    dialog.minutes = 10;
    dialog.DoDataExchange(false);
    ::SetFocus(combo);
    // Opening and closing the list with the combo focused must leave the field's text, not swap in
    // a list item.
    for (const BOOL dropped : {TRUE, FALSE}) {
        ::SendMessageW(combo, CB_SHOWDROPDOWN, dropped, 0);
        Pump();
    }
    EXPECT_EQ(ItemText(dialog, IDC_REMINDER_MINUTES), L"10") << "the field beside the label \"minutes\"";
}

} // namespace

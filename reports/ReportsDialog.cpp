/*
 * Runs the reports dialog: the user picks a report from the list, and that row's feature decides
 * whether the category and period controls are enabled. The period combo lists the entries of a
 * ReportPeriodList. Choosing its custom entry opens a date range dialog, and the range is added to
 * the list for this dialog only. OK takes the chosen range and commits the list to the stored
 * periods. OK stays enabled only with a selected row and a non-empty output field, and an output
 * whose full path is too long keeps the dialog open.
 */
#include "reports/ReportsDialog.h"

#include <optional>

#include "dialogs/DateRangeDialog.h"
#include "dialogs/TranslatedOrKey.h"
#include "document/ICategoryReader.h"
#include "foundation/BoolSwitch.h"
#include "foundation/FileSystem.h"
#include "views/common/BrowseForCategoryDialog.h"
#include "winlib/FileDialog.h"
#include "winlib/FileNameLengthGuard.h"

// m_periods is built over the stored periods passed in; OnCommitPeriod is the only place that
// commits ranges added here back to them.
CReportsDialog::CReportsDialog(std::vector<EString> names, std::vector<Feature> features, ICategoryReader* document,
                               std::vector<ReportPeriod>& storedPeriods)
    : CTemplatesDialogBase<CReportsDialog>(std::move(names)), m_features(std::move(features)), m_document(document),
      m_periods(storedPeriods)
{
}

void CReportsDialog::OnInitDialog()
{
    // The combo's entries and the category's name are in place before the base's initialisation
    // runs.
    FillPeriods();
    SetCategory(categoryId);
    // Nothing is selected yet: neither group applies.
    EnableGroups(Feature(0), false);
    CTemplatesDialogBase<CReportsDialog>::OnInitDialog();
}

void CReportsDialog::FillPeriods()
{
    // The switch over m_fillingPeriods makes OnPeriodChosen ignore any selection change until the
    // refill ends.
    BoolSwitch filling(m_fillingPeriods);
    const HWND combo = GetDlgItem(IDC_REPORT_PERIOD);
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const EString& text : m_periods.GetTexts())
        ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(m_periodIndex), 0);
}

void CReportsDialog::SetCategory(int id)
{
    categoryId = id;
    m_categoryName.clear();
    Category category;
    // An id of 0, a missing document or an id the document does not know all leave the category
    // field empty.
    if (m_document && id != 0 && m_document->GetCategory(id, category))
        m_categoryName = category.GetName();
    ::SetDlgItemTextW(m_hWnd, IDC_REPORT_CATEGORY, m_categoryName.c_str());
}

void CReportsDialog::EnableGroups(const Feature& feature, bool selected)
{
    // With selected false, every control of both groups is disabled, whatever the feature says.
    const bool category = selected && feature.UsesCategory();
    for (const int id : {IDC_REPORT_CATEGORY_LABEL, IDC_REPORT_CATEGORY_BROWSE, IDC_REPORT_CATEGORY})
        ::EnableWindow(GetDlgItem(id), category);
    const bool period = selected && feature.UsesPeriod();
    for (const int id : {IDC_REPORT_PERIOD_LABEL, IDC_REPORT_PERIOD})
        ::EnableWindow(GetDlgItem(id), period);
}

void CReportsDialog::UpdateOkButton()
{
    // OK needs a non-empty output field and a selected row; a negative row means none is selected.
    const bool hasOutput = ::GetWindowTextLengthW(GetDlgItem(IDC_REPORT_OUTPUT)) > 0;
    ::EnableWindow(GetDlgItem(IDOK), hasOutput && GetSelectedRow() >= 0);
}

LRESULT CReportsDialog::OnReportSelected(int, NMHDR* header, bool& handled)
{
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // Only notifications that flip a row's selected bit count; focus and other state changes pass
    // through untouched.
    if ((change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED)) {
        if (change->uNewState & LVIS_SELECTED) {
            // The item's lParam indexes m_features, which is in file-list order, so the row maps
            // back to its file whatever order the list shows.
            const int index = static_cast<int>(change->lParam);
            // A row without a feature record is taken to use both.
            const bool known = index >= 0 && static_cast<size_t>(index) < m_features.size();
            EnableGroups(known ? m_features[static_cast<size_t>(index)] : Feature(1, 1, 0), true);
        } else {
            // Deselection disables both groups until another row is selected.
            EnableGroups(Feature(0), false);
        }
    }
    // The base keeps the selected row and the OK button.
    handled = false;
    return 0;
}

LRESULT CReportsDialog::OnPeriodChosen(WORD, WORD, HWND, bool&)
{
    if (m_fillingPeriods)
        return 0;
    const HWND combo = GetDlgItem(IDC_REPORT_PERIOD);
    const int index = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
    // The index is kept even for the custom entry, so a cancelled range leaves the custom entry
    // chosen.
    m_periodIndex = index;
    if (index != m_periods.GetCustomIndex())
        return 0;
    CDateRangeDialog range;
    range.m_restoreRect = false;
    if (range.DoModal(m_hWnd) != IDOK)
        return 0; // "CustomWeek" stays chosen, which means this week.
    // Add returns the index to select. When it stores a new range, the count grows and the range
    // sits at index 0, so the same text is inserted at the top of the combo. Picking a range
    // already stored leaves the count unchanged: five entries stay five.
    const size_t before = m_periods.GetStoredCount();
    const int chosen = m_periods.Add(range.from, range.to);
    // Moving the selection below must not re-enter this handler as a new choice.
    BoolSwitch filling(m_fillingPeriods);
    if (m_periods.GetStoredCount() != before) {
        const EString text = ReportPeriodList::FormatPeriod(m_periods.GetRange(0));
        ::SendMessageW(combo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
    m_periodIndex = chosen;
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
    return 0;
}

LRESULT CReportsDialog::OnBrowseCategory(WORD, WORD, HWND, bool&)
{
    std::optional<int> chosen;
    // A confirmed browse with no category gives 0, which SetCategory shows as an empty name.
    if (BrowseForCategory(m_hWnd, m_document, categoryId, chosen))
        SetCategory(chosen.value_or(0));
    return 0;
}

LRESULT CReportsDialog::OnBrowseOutput(WORD, WORD, HWND, bool&)
{
    // The filter is description and pattern pairs, each piece ended by a null, as the common file
    // dialog reads them.
    EString filter = TranslatedOrKey(L"HtmlFiles");
    filter += L'\0';
    filter += L"*.htm;*.html";
    filter += L'\0';
    filter += TranslatedOrKey(L"AllFiles");
    filter += L'\0';
    filter += L"*.*";
    filter += L'\0';
    const EString current = GetDlgItemText(IDC_REPORT_OUTPUT);
    // A save dialog that starts at the typed path, adds .htm when no extension is given and asks
    // before overwriting.
    CFileDialog dialog(false, L"htm", current.c_str(), OFN_OVERWRITEPROMPT | OFN_ENABLESIZING, filter);
    if (dialog.DoModal(m_hWnd) != IDOK)
        return 0;
    ::SetDlgItemTextW(m_hWnd, IDC_REPORT_OUTPUT, dialog.GetPathName().c_str());
    UpdateOkButton();
    return 0;
}

// A relative name lands in the program's folder: its whole path counts, which
// the system's file functions and the shell would refuse or cut.
bool CReportsDialog::RefuseLongOutputPath()
{
    const EString full = FileSystem::GetFullPath(outputPath);
    // When the full path cannot be formed, the typed text's length is checked instead. For
    // example, 250 characters typed as a relative name pass the field's limit, but the current
    // folder added in front makes the full path longer than the limit.
    const size_t length = full.IsEmpty() ? outputPath.size() : full.size();
    if (length <= kMaxDialogPathLength)
        return false;
    TellPathTooLong(m_hWnd, length);
    const HWND field = GetDlgItem(IDC_REPORT_OUTPUT);
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    return true;
}

LRESULT CReportsDialog::OnOutputChanged(WORD, WORD, HWND, bool&)
{
    UpdateOkButton();
    return 0;
}

// The chosen period is taken and kept only once the fields are saved.
LRESULT CReportsDialog::OnCommitPeriod(WORD, WORD, HWND, bool& handled)
{
    // Either refusal returns before handled is cleared, so the base never sees this OK and the
    // dialog stays open.
    if (!this->ReadFieldsForOk() || RefuseLongOutputPath())
        return 0;
    // The period is read from the kept index. Commit then passes this dialog's added ranges to the
    // stored list, so a cancelled dialog keeps none of them.
    period = m_periods.GetRange(m_periodIndex);
    m_periods.Commit();
    handled = false;
    return 0;
}

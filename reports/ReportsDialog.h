// CReportsDialog: the report to run, with its category, its period and the file it is written to.
#pragma once

#include <vector>

#include "dialogs/ReportsDialogIds.h"
#include "reports/Feature.h"
#include "reports/ReportPeriods.h"
#include "reports/TemplatesDialogBase.h"
#include "resources/IconIds.h"

class ICategoryReader;

// Built on the templates dialog base, which keeps the report list's selected row; this class adds
// the category, period and output controls and their enabling.
class CReportsDialog : public CTemplatesDialogBase<CReportsDialog> {
public:
    enum { IDD = IDD_REPORTS };
    // The output field's length limit, applied when the fields are read on OK. A longer text, such
    // as 267 characters, is refused there, while RefuseLongOutputPath separately limits the full
    // path.
    static constexpr int kMaxOutputPath = 250;

    // One name and one feature per report file, in the order of the file list.
    CReportsDialog(std::vector<EString> names, std::vector<Feature> features, ICategoryReader* document,
                   std::vector<ReportPeriod>& storedPeriods = StoredReportPeriods());

    EString GetDialogName() override { return L"ReportsDialog"; }
    unsigned GetIconId() override { return IDI_REPORT_FILE; }
    void UpdateOkButton() override;

    // The dialog's own handlers come before the chained base map. OnReportSelected and
    // OnCommitPeriod clear handled so that the base still handles the list change and OK.
    BEGIN_MESSAGE_MAP(CReportsDialog)
        ON_NOTIFY(IDC_REPORTS_LIST, LVN_ITEMCHANGED, OnReportSelected)
        ON_COMMAND_CODE(IDC_REPORT_PERIOD, CBN_SELCHANGE, OnPeriodChosen)
        ON_COMMAND_CODE(IDC_REPORT_CATEGORY_BROWSE, BN_CLICKED, OnBrowseCategory)
        ON_COMMAND_CODE(IDC_REPORT_OUTPUT_BROWSE, BN_CLICKED, OnBrowseOutput)
        ON_COMMAND_CODE(IDC_REPORT_OUTPUT, EN_CHANGE, OnOutputChanged)
        ON_COMMAND_CODE(IDOK, BN_CLICKED, OnCommitPeriod)
        CHAIN_MESSAGE_MAP(CTemplatesDialogBase<CReportsDialog>)
    END_MESSAGE_MAP()

    BEGIN_DDX_MAP(CReportsDialog)
        DDX_TEXT_LEN(IDC_REPORT_OUTPUT, outputPath, kMaxOutputPath)
        DDX_TEXT(IDC_REPORT_CATEGORY, m_categoryName)
        DDX_COMBO_INDEX(IDC_REPORT_PERIOD, m_periodIndex)
    END_DDX_MAP()

    BEGIN_RESIZE_MAP(CReportsDialog)
        RESIZE_CONTROL(IDC_REPORTS_LIST, ResizeSizeX | ResizeSizeY)
        RESIZE_CONTROL(IDC_REPORT_CATEGORY_LABEL, ResizeMoveY)
        RESIZE_CONTROL(IDC_REPORT_CATEGORY, ResizeSizeX | ResizeMoveY)
        RESIZE_CONTROL(IDC_REPORT_CATEGORY_BROWSE, ResizeMoveX | ResizeMoveY)
        RESIZE_CONTROL(IDC_REPORT_PERIOD_LABEL, ResizeMoveY)
        RESIZE_CONTROL(IDC_REPORT_PERIOD, ResizeSizeX | ResizeMoveY)
        RESIZE_CONTROL(IDC_REPORT_OUTPUT_LABEL, ResizeMoveY)
        RESIZE_CONTROL(IDC_REPORT_OUTPUT, ResizeSizeX | ResizeMoveY)
        RESIZE_CONTROL(IDC_REPORT_OUTPUT_BROWSE, ResizeMoveX | ResizeMoveY)
        RESIZE_CONTROL(IDOK, ResizeMoveX | ResizeMoveY)
        RESIZE_CONTROL(IDCANCEL, ResizeMoveX | ResizeMoveY)
    END_RESIZE_MAP()

    void OnInitDialog();

    // In: shown on opening. Out after OK.
    EString outputPath;
    // The category shown on opening, and after OK the chosen one; 0 means no category and an empty
    // name.
    int categoryId = 0;
    // After OK: the chosen period.
    ReportPeriod period;

private:
    void FillPeriods();
    void SetCategory(int id);
    // selected false disables both groups, whatever the feature.
    void EnableGroups(const Feature& feature, bool selected);
    // True when the output's path is too long and the user was told so.
    bool RefuseLongOutputPath();

    LRESULT OnReportSelected(int, NMHDR* header, bool& handled);
    LRESULT OnPeriodChosen(WORD, WORD, HWND, bool&);
    LRESULT OnBrowseCategory(WORD, WORD, HWND, bool&);
    LRESULT OnBrowseOutput(WORD, WORD, HWND, bool&);
    LRESULT OnOutputChanged(WORD, WORD, HWND, bool&);
    LRESULT OnCommitPeriod(WORD, WORD, HWND, bool& handled);

    // Indexed by a list row's lParam, in the order of the file list.
    std::vector<Feature> m_features;
    ICategoryReader* m_document;
    // Ranges added while the dialog is open reach the stored periods only through Commit on OK.
    ReportPeriodList m_periods;
    // The period combo's selected index, read and written through the DDX map and by
    // OnPeriodChosen.
    int m_periodIndex = 0;
    EString m_categoryName;
    // Nonzero while this code itself refills or reselects the combo, so that OnPeriodChosen
    // ignores those changes.
    int m_fillingPeriods = 0;
};

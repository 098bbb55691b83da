// InertServices: what the document calls on while no dialog, report or find subsystem is plugged in.
#pragma once

#include "document/IDocumentDialogs.h"
#include "document/IFindServices.h"
#include "document/IReportServices.h"
#include "foundation/FileSystem.h"

// Every dialog is cancelled, nothing is found, no template exists.
class InertServices : public IDocumentDialogs,
                      public IReportServices,
                      public IFindEngine,
                      public IPlanEntryFinder {
public:
    // Returning false leaves each out parameter as the caller passed it, so callers get the same
    // result as from a cancelled dialog.
    bool AskCompleteCategory(const EString&, bool&) override { return false; }
    bool ChooseDeadlineSchedule(double&, double&) override { return false; }
    bool EditProperties(DocProperties&) override { return false; }
    bool ChooseGoals(const std::vector<Goal>&, std::vector<Goal>&) override { return false; }
    bool EditLogin(EString&, EString&, bool&) override { return false; }

    // With an empty path, OnNewDocument starts from a fresh plan instead of loading a template.
    EString GetFirstTemplatePath() override { return EString(); }
    EString GetReportOutputPath() override { return FileSystem::JoinPath(FileSystem::GetTempFolder(), L"Report.htm"); }
    // SaveTempCopyForReport writes the plan under this fixed name, so each copy replaces the one
    // before.
    EString GetReportTempDocPath() override { return FileSystem::JoinPath(FileSystem::GetTempFolder(), L"temp.qvr"); }
    bool ChooseReport(ReportRequest&) override { return false; }
    void RunReport(const ReportRequest&, const EString&) override {}
    void OpenWithShell(const EString&) override {}
    bool ChooseExportFile(ExchangeChoice&) override { return false; }
    bool ChooseImportFile(ExchangeChoice&) override { return false; }
    void RunConversionScript(const EString&, const EString&, const EString&, const ScriptParameters&) override {}

    // Both finders.
    void SetDocument(const XmlDocument&) override {}
    // The only state kept: GetCriteria returns what was last set, though no search ever runs with
    // it, and every other setting is dropped.
    void SetCriteria(const EString& criteria) override { m_criteria = criteria; }
    EString GetCriteria() override { return m_criteria; }
    void SetStatusFilter(int) override {}
    void SetSelection(int, int) override {}
    void SetOptions(const FindOptions&) override {}
    void SetSort(int, int) override {}
    // Both finders find nothing.
    bool Run() override { return false; }
    EString GetPassedOver() override { return EString(); }
    bool IsTaskFound() override { return false; }
    // Ids of 0 come with IsTaskFound and Run both false, so there is no hit for them to name.
    int GetFoundTaskId() override { return 0; }
    int GetFoundCategoryId() override { return 0; }

    void SetTaskId(int) override {}
    void SetSecondId(int) override {}
    double GetFoundDate() override { return 0; }
    int GetFoundId() override { return 0; }

private:
    // Empty until SetCriteria is first called.
    EString m_criteria;
};

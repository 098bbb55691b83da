/*
 * Tests how script names become dialog file types, how a flow lists and indexes those types, and
 * where the chosen type is stored. They also check that shipped scripts are offered and that a
 * ".wsf" file's script sources are read. ListedExport swaps the folder scan for a fixed list, so
 * the filter and index tests do not depend on what is installed. The registry test clears the
 * program's registry before and after it runs, because the chosen index persists there and would
 * otherwise carry over into other tests.
 */
#include <gtest/gtest.h>

#include "foundation/ComError.h"
#include "foundation/FileSystem.h"
#include "foundation/Options.h"
#include "reports/Flow.h"
#include "testing/TestSupport.h"

namespace {

// An export flow over a fixed list of scripts instead of the folders.
class ListedExport : public Export {
public:
    explicit ListedExport(std::vector<EString> scripts) : m_scripts(std::move(scripts)) {}
    // Appends instead of replacing, the same way the other lookups here fill a caller's vector;
    // the flow then builds its types from exactly these paths, in this order.
    void EnumerateFiles(std::vector<EString>& files) override
    {
        files.insert(files.end(), m_scripts.begin(), m_scripts.end());
    }

private:
    std::vector<EString> m_scripts;
};

} // namespace

// Only the last underscore splits the name, so "Tab separated_values_txt" keeps its inner
// underscore in the description. A name with no underscore, or nothing after it, gets the
// extension "*" and so the mask "*.*".
TEST(TransformerTest, NameGivesDescriptionExtensionAndFilter)
{
    const struct {
        const wchar_t* script;
        const wchar_t* description;
        const wchar_t* extension;
        const wchar_t* filter;
    } cases[] = {
        {L"C:\\Export\\Desc_csv.js", L"Desc", L"csv", L"Desc (*.csv)|*.csv|"},
        {L"C:\\Export\\Tab separated_values_txt.wsf", L"Tab separated_values", L"txt",
         L"Tab separated_values (*.txt)|*.txt|"},
        {L"C:\\Export\\Plain.vbs", L"Plain", L"*", L"Plain (*.*)|*.*|"},
        {L"C:\\Export\\Trailing_.js", L"Trailing", L"*", L"Trailing (*.*)|*.*|"},
        {kPlainXmlTransformer, L"XML Files", L"xml", L"XML Files (*.xml)|*.xml|"},
    };
    for (const auto& c : cases) {
        const Transformer transformer(c.script);
        EXPECT_EQ(transformer.GetDescription(), c.description) << c.script;
        EXPECT_EQ(transformer.GetExtension(), c.extension) << c.script;
        EXPECT_EQ(transformer.GetFilterEntry(), c.filter) << c.script;
    }
}

// The plan's XML is type 1 and each listed script follows in order, so "Any.vbs" is type 3. The
// whole filter ends in one more "|" after the last entry. Indexes 0, 4 and -1 fall outside the
// list and answer no script with the "xml" extension, while "Any.vbs" answers no extension because
// its mask is "*".
TEST(FlowTest, TypesAreThePlanXmlThenOnePerScript)
{
    ListedExport flow({L"C:\\Export\\Desc_csv.js", L"C:\\Export\\Any.vbs"});
    EXPECT_EQ(flow.GetFilter(), L"XML Files (*.xml)|*.xml|Desc (*.csv)|*.csv|Any (*.*)|*.*||");
    const struct {
        int index;
        const wchar_t* script;
        const wchar_t* extension;
    } cases[] = {
        {1, L"", L"xml"},
        {2, L"C:\\Export\\Desc_csv.js", L"csv"},
        {3, L"C:\\Export\\Any.vbs", L""},
        {0, L"", L"xml"},
        {4, L"", L"xml"},
        {-1, L"", L"xml"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(flow.GetTransformer(c.index), c.script) << c.index;
        EXPECT_EQ(flow.GetDefaultExtension(c.index), c.extension) << c.index;
    }
}

// OnTypeChosen writes under the export's own key at once, so the import still reads its default of
// 1 after the export stored 2.
TEST(FlowTest, AChosenTypeIsRememberedPerDirection)
{
    ClearProgramRegistry();
    Export exportFlow;
    Import importFlow;
    EXPECT_EQ(exportFlow.GetRecentTypeIndex(), 1);
    EXPECT_EQ(exportFlow.OnTypeChosen(2), L"csv") << "the shipped CSV script is the second type";
    EXPECT_EQ(exportFlow.GetRecentTypeIndex(), 2);
    EXPECT_EQ(Options::ReadDword(L"RecentExportType", 0), 2u);
    EXPECT_EQ(importFlow.GetRecentTypeIndex(), 1);
    ClearProgramRegistry();
}

// Runs over the real Export and Import folders, so it needs a CSV script shipped in each.
TEST(FlowTest, TheShippedScriptsAreOffered)
{
    Export exportFlow;
    Import importFlow;
    for (Flow* flow : {static_cast<Flow*>(&exportFlow), static_cast<Flow*>(&importFlow)})
        EXPECT_NE(flow->GetFilter().find(L"|Comma separated values (*.csv)|*.csv|"), EString::npos)
            << flow->GetFolderName().c_str();
}

TEST(FlowTest, DependenciesAreTheSourcesAWsfFileNames)
{
    const EString folder = MakeScratchFolder(L"flow-dependencies");
    const EString wsf = FileSystem::JoinPath(folder, L"Both_txt.wsf");
    WriteFileBytes(wsf, "<job><script language=\"JScript\" src=\"common.js\"/>"
                        "<script language=\"JScript\">Main();</script></job>");
    // The preset "kept" entry shows that GetDependencies appends. The inline script without a src
    // adds nothing, and the unreadable second path leaves the list at two entries.
    ListedExport flow({});
    std::vector<EString> dependencies{L"kept"};
    flow.GetDependencies(wsf, dependencies);
    EXPECT_EQ(dependencies, (std::vector<EString>{L"kept", L"common.js"}));
    flow.GetDependencies(FileSystem::JoinPath(folder, L"gone.wsf"), dependencies);
    EXPECT_EQ(dependencies.size(), 2u) << "a file that cannot be read names nothing";
}

/*
 * Each test sends ID_PROPERTIES to a PropertiesCommand bound to the fixture's document and test
 * dialogs, then checks which dialogs were asked for, the document's modified mark and what the
 * data manager holds. The first test covers a dialog with no answer, which stores nothing, then an
 * OK answer, which stores the texts and marks the document even when they match what is stored.
 * The second makes every DOM element refuse attribute writes by swapping one entry in their shared
 * method table, then checks that the mark is left as it was, one error is shown and the failure is
 * logged.
 */
#include <gtest/gtest.h>

#include "app/PropertiesCommand.h"
#include "document/PelquornDocTestSupport.h"
#include "document/xml/XmlElement.h"
#include "foundation/Bstr.h"
#include "foundation/Variant.h"

namespace {

class PropertiesCommandTest : public PlanDocTest {
protected:
    void SetUp() override
    {
        PlanDocTest::SetUp();
        StartNew();
    }
    void Command()
    {
        SendCommandTo(command, ID_PROPERTIES);
    }

    // Base class members are built before this one, so the command binds to the fixture's document
    // and dialogs after they exist.
    PropertiesCommand command{document, dialogs};
};

// While it lives, every element of the plan's DOM refuses to have an
// attribute set, as a DOM out of memory would: Wine's MSXML takes every
// write otherwise. The elements share their class's table of methods.
class RefusedAttributeWrites {
public:
    // An object's first pointer is its method table, so the slot is that table plus the
    // setAttribute index; every element of that class is affected.
    explicit RefusedAttributeWrites(IXMLDOMElement* element)
        : m_slot(*reinterpret_cast<void***>(element) + kSetAttributeSlot)
    {
        Swap(reinterpret_cast<void*>(&Refuse));
    }
    ~RefusedAttributeWrites() { Swap(m_original); }
    RefusedAttributeWrites(const RefusedAttributeWrites&) = delete;
    RefusedAttributeWrites& operator=(const RefusedAttributeWrites&) = delete;

private:
    // IUnknown's 3 methods, IDispatch's 4, IXMLDOMNode's 36, then
    // IXMLDOMElement's get_tagName, getAttribute and setAttribute.
    static constexpr size_t kSetAttributeSlot = 3 + 4 + 36 + 2;
    static HRESULT STDMETHODCALLTYPE Refuse(IXMLDOMElement*, BSTR, VARIANT) { return E_OUTOFMEMORY; }
    void Swap(void* method)
    {
        DWORD protection = 0;
        // The method table may sit in read-only memory, so the slot is made writable for the one
        // write and its old protection is then put back.
        ASSERT_TRUE(::VirtualProtect(m_slot, sizeof(void*), PAGE_READWRITE, &protection));
        void* previous = *m_slot;
        *m_slot = method;
        ::VirtualProtect(m_slot, sizeof(void*), protection, &protection);
        // Only the first swap records the original, so the destructor's swap back cannot overwrite
        // it with Refuse.
        if (!m_original)
            m_original = previous;
    }

    void** m_slot;
    void* m_original = nullptr;
};

} // namespace

TEST_F(PropertiesCommandTest, PropertiesAreStoredOnlyAfterOK)
{
    document.SetModified(0);
    Command();
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"properties"});
    EXPECT_EQ(document.IsModified(), 0) << "cancel changes nothing";

    DocProperties edited;
    edited.SetAuthor(L"Ann");
    edited.SetTitle(L"Week plan");
    // One queued answer, which the dialog returns as OK with these texts.
    dialogs.properties = {edited};
    Command();
    EXPECT_EQ(document.IsModified(), 1);
    DocProperties stored;
    document.GetDataManager().GetProperties(stored);
    EXPECT_EQ(stored, edited);

    document.SetModified(0);
    dialogs.properties = {edited};
    Command();
    EXPECT_EQ(dialogs.shownProperties, edited) << "the dialog shows what is stored";
    EXPECT_EQ(document.IsModified(), 1) << "OK marks the document even without a change";
}

TEST_F(PropertiesCommandTest, PropertiesThatCannotBeStoredAreShownAndLeaveTheMarkAsItWas)
{
    DocProperties edited;
    edited.SetAuthor(L"Ann");
    const XmlElement root(document.GetDataManager().GetRoot());
    // Both starting marks are tried, so a failed store must neither set the mark nor clear it.
    for (const int mark : {0, 1}) {
        document.SetModified(mark);
        prompts.errors.clear();
        dialogs.properties = {edited};
        {
            const RefusedAttributeWrites refused(root.Get());
            // This probe shows the patch is in force on this DOM before the command runs.
            ASSERT_EQ(root->setAttribute(Bstr(L"PROBE"), Variant(EString(L"x"))), E_OUTOFMEMORY);
            Command();
        }
        EXPECT_EQ(document.IsModified(), mark) << "marked " << mark;
        ASSERT_EQ(prompts.errors.size(), 1u) << "marked " << mark;
        EXPECT_FALSE(prompts.errors.front().IsEmpty());
    }
    EXPECT_NE(NewLogText().find(L"CATCH 0x8007000e"), EString::npos);
}

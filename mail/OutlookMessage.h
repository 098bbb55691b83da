// OutlookMessage: an Outlook message file (.msg, a compound file) read from memory.
#pragma once

#include <string>
#include <vector>

#include "foundation/ComPtr.h"
#include "mail/CRefCounter.h"
#include "mail/EmailAddress.h"
#include "mail/IStreamLoader.h"
#include "mail/InterfaceVector.h"
#include "mail/MailInterfaces.h"

using AddressVector = InterfaceVector<IEmailAddressVector, IEmailAddress>;
using AttachmentVector = InterfaceVector<IAttachmentVector, IAttachment>;

class OutlookMessage : public IStreamLoader, public CRefCounter<IEmailMessage> {
public:
    // Loads everything at once. Bytes that are not a compound file leave the
    // message empty; a damaged one keeps what was read before the damage.
    // Throws std::bad_alloc when the message needs more memory than there is.
    explicit OutlookMessage(const std::string& bytes);

    EString GetRtfBody() override { return m_rtfBody; }
    EString GetBody() override { return m_body; }
    EString GetSubject() override { return m_subject; }
    IAttachmentVector* GetAttachments() override { return Referenced(m_attachments.Get()); }
    IEmailAddressVector* GetBccRecipients() override { return Referenced(SortedRecipients(m_bcc)); }
    IEmailAddressVector* GetCcRecipients() override { return Referenced(SortedRecipients(m_cc)); }
    IEmailAddressVector* GetToRecipients() override { return Referenced(SortedRecipients(m_to)); }
    IEmailAddress* GetSender() override { return Referenced(m_sender.Get()); }
    EString GetSearchKey() override { return m_searchKey; }
    DATE GetDeliveryTime() override { return m_deliveryTime; }

    // Whether loading reads this stream of the message's root storage: the
    // fixed properties and the property streams of LoadStream's ids.
    static bool ReadsRootStream(const wchar_t* name);

    void LoadStream(const wchar_t* name, IStream* stream) override;
    void OnFixedProperty(WORD id, WORD type, const BYTE* value) override;

    void AddAttachment(IAttachment* item);
    // Sorted by the display texts: a name found in the Bcc text goes to Bcc,
    // else one found in the Cc text to Cc, else to To. The sort waits for
    // the first recipients asked for, as a task made of the message needs none.
    void AddRecipient(IEmailAddress* item);

private:
    template <class T>
    static T* Referenced(T* object)
    {
        object->AddRef();
        return object;
    }

    void LoadMessageStorage(IStorage* storage, IStreamLoader& loader);
    void LoadSubStorage(IStorage* storage, const wchar_t* name);
    void LoadSubStream(IStorage* storage, const wchar_t* name, IStreamLoader& loader);
    void LoadFixedProperties(IStream* stream);
    EString ReadRtfBodyProperty(IStream* stream);
    // The list given, once every recipient added has been sorted into its list.
    AddressVector* SortedRecipients(const ComPtr<AddressVector>& list);

    size_t m_streamLimit;
    // Elements the walk may still visit: a damaged directory can reach the
    // same storages over and over.
    int m_elementBudget;

    EString m_subject;
    EString m_body;
    EString m_rtfBody;
    EString m_displayTo;
    EString m_displayCc;
    EString m_displayBcc;
    EString m_searchKey;
    DATE m_deliveryTime = 0;
    ComPtr<EmailAddress> m_sender;
    ComPtr<AttachmentVector> m_attachments;
    ComPtr<AddressVector> m_to;
    ComPtr<AddressVector> m_cc;
    ComPtr<AddressVector> m_bcc;
    // Added and not yet sorted, in the order they were added.
    std::vector<ComPtr<IEmailAddress>> m_unsorted;
};

/*
 * Reads one attachment stream, chosen by the property tag its name carries: the binary data goes
 * to m_data and the long file name to m_fileName as text of the tag's type. Other streams are
 * ignored.
 */
#include "mail/AttachItem.h"

#include "mail/MessagePropertyTags.h"
#include "mail/PropertyStream.h"

using namespace MessagePropertyTags;

void AttachItem::LoadStream(const wchar_t* name, IStream* stream)
{
    const DWORD tag = PropertyTagOfStreamName(name);
    if (PropertyId(tag) == PidTagAttachDataBinary)
        m_data = ReadStreamWhole(stream, m_streamLimit);
    else if (PropertyId(tag) == PidTagAttachLongFilename)
        m_fileName = PropertyText(ReadStreamWhole(stream, m_streamLimit), PropertyType(tag));
}

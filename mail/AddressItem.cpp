/*
 * Fills an address item from one named property stream: the stream name's tag picks the display
 * name or the e-mail address, read whole up to m_streamLimit and decoded by the tag's type; other
 * streams are skipped.
 */
#include "mail/AddressItem.h"

#include "mail/MessagePropertyTags.h"
#include "mail/PropertyStream.h"

using namespace MessagePropertyTags;

void AddressItem::LoadStream(const wchar_t* name, IStream* stream)
{
    const DWORD tag = PropertyTagOfStreamName(name);
    if (PropertyId(tag) == PidTagDisplayName)
        SetName(PropertyText(ReadStreamWhole(stream, m_streamLimit), PropertyType(tag)));
    else if (PropertyId(tag) == PidTagEmailAddress)
        SetAddress(PropertyText(ReadStreamWhole(stream, m_streamLimit), PropertyType(tag)));
}

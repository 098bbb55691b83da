// MessagePropertyTags: the property tags an Outlook message stores its fields under, as its stream names carry them.
#pragma once

#include <windows.h>

namespace MessagePropertyTags {

// Of the message.
constexpr WORD PidTagSenderName = 0x0C1A;
constexpr WORD PidTagSenderEmailAddress = 0x0C1F;
constexpr WORD PidTagDisplayBcc = 0x0E02;
constexpr WORD PidTagDisplayCc = 0x0E03;
constexpr WORD PidTagDisplayTo = 0x0E04;
constexpr WORD PidTagMessageDeliveryTime = 0x0E06;
constexpr WORD PidTagNormalizedSubject = 0x0E1D;
constexpr WORD PidTagBody = 0x1000;
constexpr WORD PidTagRtfCompressed = 0x1009;
constexpr WORD PidTagSearchKey = 0x300B;
// Of a recipient.
constexpr WORD PidTagDisplayName = 0x3001;
constexpr WORD PidTagEmailAddress = 0x3003;
// Of an attachment.
constexpr WORD PidTagAttachDataBinary = 0x3701;
constexpr WORD PidTagAttachLongFilename = 0x3707;

} // namespace MessagePropertyTags

/*
 * Turns a value tree into XML-RPC text. WriteXmlRpcValue appends one <value> element for each kind
 * and recurses into array elements and struct members. WriteXmlRpcMethodCall wraps the params in a
 * methodCall document with CR LF after the header, the method name and the closing tag. Text is
 * escaped by XmlEscape and bytes go through base64. The two local helpers format doubles and dates
 * without using the C locale's decimal sign.
 */
#include "online/XmlRpcWriter.h"

#include <charconv>
#include <cstdio>

#include "online/XmlEscape.h"
#include "online/XmlRpcBase64.h"
#include "online/XmlRpcException.h"

namespace {
// Six significant digits and a "." whatever the locale.
std::string DoubleText(double value)
{
    char buffer[64];
    // to_chars in general format with precision 6 does not depend on the locale. For example, 2.5
    // gives "2.5" and 123456789.0 gives "1.23457e+08".
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

std::string DateTimeText(const XmlRpcDate& date)
{
    char buffer[80];
    // Each field is zero-padded to two digits and the year is at least four wide. For example,
    // 2026-3-5 9:30:7 gives "20260305T09:30:07".
    std::snprintf(buffer, sizeof(buffer), "%4d%02d%02dT%02d:%02d:%02d", date.year, date.month, date.day, date.hour,
                  date.minute, date.second);
    return buffer;
}
} // namespace

void WriteXmlRpcValue(std::string& out, const XmlRpcValue& value)
{
    switch (value.GetKind()) {
    case XmlRpcValue::KindInvalid:
        // An invalid value anywhere in the tree throws, such as an unset array element. Whatever
        // was already appended to out stays there.
        throw XmlRpcException("Undefined XmlRpc value");
    case XmlRpcValue::KindBoolean:
        out += value.AsBool() ? "<value><boolean>1</boolean></value>" : "<value><boolean>0</boolean></value>";
        break;
    case XmlRpcValue::KindInt:
        out += "<value><i4>" + std::to_string(value.AsInt()) + "</i4></value>";
        break;
    case XmlRpcValue::KindDouble:
        out += "<value><double>" + DoubleText(value.AsDouble()) + "</double></value>";
        break;
    case XmlRpcValue::KindString:
        // Only an empty string gets a <string/> tag. Other strings are written as bare escaped
        // text inside <value>.
        if (value.AsString().empty())
            out += "<value><string/></value>";
        else
            out += "<value>" + XmlEscape(value.AsString()) + "</value>";
        break;
    case XmlRpcValue::KindDateTime:
        out += "<value><dateTime.iso8601>" + DateTimeText(value.AsDateTime()) + "</dateTime.iso8601></value>";
        break;
    case XmlRpcValue::KindBase64:
        out += "<value><base64>" + XmlRpcBase64::Encode(value.AsBytes()) + "</base64></value>";
        break;
    case XmlRpcValue::KindArray:
        out += "<value><array><data>";
        for (const XmlRpcValue& element : value.AsArray())
            WriteXmlRpcValue(out, element);
        out += "</data></array></value>";
        break;
    case XmlRpcValue::KindStruct:
        out += "<value><struct>";
        for (const auto& [name, member] : value.AsStruct()) {
            out += "<member><name>" + XmlEscape(name) + "</name>";
            WriteXmlRpcValue(out, member);
            out += "</member>";
        }
        // Only the struct's closing tag is followed by a newline, and the tests expect these exact
        // bytes.
        out += "</struct></value>\n";
        break;
    case XmlRpcValue::KindNil:
        out += "<value><nil/></value>";
        break;
    }
}

std::string WriteXmlRpcMethodCall(std::string_view methodName, const XmlRpcValue& params)
{
    std::string text = "<?xml version=\"1.0\"?>\r\n<methodCall><methodName>";
    text += methodName;
    text += "</methodName>\r\n<params>";
    // Each element of an array becomes its own param. Any other valid value is a single param
    // followed by "\n". An invalid value gives an empty <params>.
    if (params.GetKind() == XmlRpcValue::KindArray) {
        for (const XmlRpcValue& param : params.AsArray()) {
            text += "<param>";
            WriteXmlRpcValue(text, param);
            text += "</param>";
        }
    } else if (params.IsValid()) {
        text += "<param>";
        WriteXmlRpcValue(text, params);
        text += "</param>\n";
    }
    text += "</params></methodCall>\r\n";
    return text;
}

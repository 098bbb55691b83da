/*
 * Implements XmlRpcValue as a kind tag plus a union. Booleans, ints and doubles live in the union,
 * while strings, dates, bytes, arrays and structs are each held through a heap pointer that the
 * value owns. Clear is the only place that frees a payload; it runs from the destructor and from
 * move assignment. Copying allocates a fresh copy of each payload, and both assignments work by
 * swapping kind and union. Mutable accessors and indexing create a payload on first use through
 * TakeKind or SetSize, while const accessors only check the kind and throw XmlRpcException on a
 * mismatch.
 */
#include "online/XmlRpcValue.h"

#include <bit>
#include <utility>

#include "online/XmlRpcException.h"

XmlRpcValue::XmlRpcValue(const char* text) : m_kind(KindString)
{
    // A null pointer becomes an empty string instead of being passed to std::string.
    m_value.text = new std::string(text ? text : "");
}

XmlRpcValue::XmlRpcValue(const std::string& text) : m_kind(KindString)
{
    m_value.text = new std::string(text);
}

XmlRpcValue::XmlRpcValue(bool value) : m_kind(KindBoolean)
{
    m_value.boolean = value;
}

XmlRpcValue::XmlRpcValue(int value) : m_kind(KindInt)
{
    m_value.integer = value;
}

XmlRpcValue::XmlRpcValue(const void* data, size_t size) : m_kind(KindBase64)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    // A zero size gives an empty vector without reading data, so a null pointer is accepted with
    // size 0.
    m_value.bytes = size ? new Bytes(bytes, bytes + size) : new Bytes();
}

XmlRpcValue::XmlRpcValue(const XmlRpcValue& other) : m_kind(other.m_kind)
{
    // Each pointer kind gets a new payload, so the copy and the original never share storage;
    // scalars, nil and invalid copy the union's bits.
    switch (m_kind) {
    case KindString: m_value.text = new std::string(*other.m_value.text); break;
    case KindDateTime: m_value.time = new XmlRpcDate(*other.m_value.time); break;
    case KindBase64: m_value.bytes = new Bytes(*other.m_value.bytes); break;
    case KindArray: m_value.array = new ValueArray(*other.m_value.array); break;
    case KindStruct: m_value.members = new ValueStruct(*other.m_value.members); break;
    default: m_value = other.m_value; break;
    }
}

// The member initializers start this object invalid with a zeroed union, so after the swap other
// is left invalid and owns nothing.
XmlRpcValue::XmlRpcValue(XmlRpcValue&& other) noexcept
{
    Swap(other);
}

XmlRpcValue& XmlRpcValue::operator=(const XmlRpcValue& other)
{
    if (this != &other) {
        // Copy first, then swap. If the copy throws, this value is unchanged, and the old payload
        // is freed when copy goes out of scope.
        XmlRpcValue copy(other);
        Swap(copy);
    }
    return *this;
}

XmlRpcValue& XmlRpcValue::operator=(XmlRpcValue&& other) noexcept
{
    if (this != &other) {
        // Clearing first means the swap hands other an empty, invalid value, not this object's old
        // payload.
        Clear();
        Swap(other);
    }
    return *this;
}

XmlRpcValue::~XmlRpcValue()
{
    Clear();
}

XmlRpcValue XmlRpcValue::MakeNil()
{
    XmlRpcValue value;
    // Nil owns no payload, so setting the kind is all it takes.
    value.m_kind = KindNil;
    return value;
}

void XmlRpcValue::Swap(XmlRpcValue& other) noexcept
{
    std::swap(m_kind, other.m_kind);
    std::swap(m_value, other.m_value);
}

void XmlRpcValue::Clear()
{
    switch (m_kind) {
    case KindString: delete m_value.text; break;
    case KindDateTime: delete m_value.time; break;
    case KindBase64: delete m_value.bytes; break;
    case KindArray: delete m_value.array; break;
    case KindStruct: delete m_value.members; break;
    default: break;
    }
    m_kind = KindInvalid;
    // Zeroing the union leaves no pointer to freed storage behind.
    m_value = {};
}

void XmlRpcValue::TakeKind(Kind kind)
{
    if (m_kind == kind)
        return;
    // Invalid and nil own nothing, so they can take any kind. Any other kind throws, and the same
    // kind keeps its content untouched.
    if (m_kind != KindInvalid && m_kind != KindNil)
        throw XmlRpcException("type error");
    m_value = {};
    switch (kind) {
    case KindString: m_value.text = new std::string(); break;
    case KindDateTime: m_value.time = new XmlRpcDate{}; break;
    case KindBase64: m_value.bytes = new Bytes(); break;
    case KindArray: m_value.array = new ValueArray(); break;
    case KindStruct: m_value.members = new ValueStruct(); break;
    default: break;
    }
    m_kind = kind;
}

void XmlRpcValue::RequireKind(Kind kind) const
{
    if (m_kind != kind)
        throw XmlRpcException("type error");
}

bool& XmlRpcValue::AsBool() { TakeKind(KindBoolean); return m_value.boolean; }
int& XmlRpcValue::AsInt() { TakeKind(KindInt); return m_value.integer; }
double& XmlRpcValue::AsDouble() { TakeKind(KindDouble); return m_value.real; }
std::string& XmlRpcValue::AsString() { TakeKind(KindString); return *m_value.text; }
XmlRpcDate& XmlRpcValue::AsDateTime() { TakeKind(KindDateTime); return *m_value.time; }
XmlRpcValue::Bytes& XmlRpcValue::AsBytes() { TakeKind(KindBase64); return *m_value.bytes; }
XmlRpcValue::ValueArray& XmlRpcValue::AsArray() { TakeKind(KindArray); return *m_value.array; }
XmlRpcValue::ValueStruct& XmlRpcValue::AsStruct() { TakeKind(KindStruct); return *m_value.members; }

bool XmlRpcValue::AsBool() const { RequireKind(KindBoolean); return m_value.boolean; }
int XmlRpcValue::AsInt() const { RequireKind(KindInt); return m_value.integer; }
double XmlRpcValue::AsDouble() const { RequireKind(KindDouble); return m_value.real; }
const std::string& XmlRpcValue::AsString() const { RequireKind(KindString); return *m_value.text; }
const XmlRpcDate& XmlRpcValue::AsDateTime() const { RequireKind(KindDateTime); return *m_value.time; }
const XmlRpcValue::Bytes& XmlRpcValue::AsBytes() const { RequireKind(KindBase64); return *m_value.bytes; }
const XmlRpcValue::ValueArray& XmlRpcValue::AsArray() const { RequireKind(KindArray); return *m_value.array; }
const XmlRpcValue::ValueStruct& XmlRpcValue::AsStruct() const { RequireKind(KindStruct); return *m_value.members; }

// Scalars, dates, nil and invalid have no length here and throw.
int XmlRpcValue::Size() const
{
    switch (m_kind) {
    case KindString: return static_cast<int>(m_value.text->size());
    case KindBase64: return static_cast<int>(m_value.bytes->size());
    case KindArray: return static_cast<int>(m_value.array->size());
    case KindStruct: return static_cast<int>(m_value.members->size());
    default: throw XmlRpcException("type error");
    }
}

const XmlRpcValue& XmlRpcValue::operator[](int index) const
{
    // Unlike the mutable overload, this one never grows the array; an index outside it throws.
    if (m_kind != KindArray)
        throw XmlRpcException("type error: expected an array");
    if (index < 0 || static_cast<size_t>(index) >= m_value.array->size())
        throw XmlRpcException("range error: array index too large");
    return (*m_value.array)[static_cast<size_t>(index)];
}

XmlRpcValue& XmlRpcValue::operator[](int index)
{
    if (index < 0)
        throw XmlRpcException("range error: negative array index");
    // Only an invalid value or an array is accepted; nil throws here.
    if (m_kind != KindInvalid && m_kind != KindArray)
        throw XmlRpcException("type error: expected an array");
    // An invalid value, or an index past the end, grows the array to index + 1. On an invalid
    // value, v[2] makes three invalid elements and returns the last; an index already inside
    // changes nothing.
    if (m_kind == KindInvalid || m_value.array->size() <= static_cast<size_t>(index))
        SetSize(index + 1);
    return (*m_value.array)[static_cast<size_t>(index)];
}

void XmlRpcValue::SetSize(int size)
{
    if (size < 0)
        throw XmlRpcException("range error: negative array size");
    if (m_kind != KindInvalid && m_kind != KindArray)
        throw XmlRpcException("type error: expected an array");
    if (m_kind == KindInvalid) {
        m_value.array = new ValueArray();
        m_kind = KindArray;
    }
    const size_t wanted = static_cast<size_t>(size);
    // Reserving the next power of two makes growth by one element at a time geometric: growing to
    // 5 with capacity 4 reserves 8. Growth can move the elements, so references from earlier
    // operator[] calls do not survive it, and a smaller size destroys the tail.
    if (wanted > m_value.array->capacity())
        m_value.array->reserve(std::bit_ceil(wanted));
    m_value.array->resize(wanted);
}

XmlRpcValue& XmlRpcValue::operator[](const std::string& name)
{
    if (m_kind == KindInvalid) {
        m_value.members = new ValueStruct();
        m_kind = KindStruct;
    }
    if (m_kind != KindStruct)
        throw XmlRpcException("type error: expected a struct");
    // std::map adds a missing name as a default, invalid value for the caller to fill.
    return (*m_value.members)[name];
}

bool XmlRpcValue::HasMember(const std::string& name) const
{
    // A non-struct gives false instead of throwing.
    return m_kind == KindStruct && m_value.members->count(name) != 0;
}

bool XmlRpcValue::operator==(const XmlRpcValue& other) const
{
    // Different kinds are never equal, so int 1 differs from double 1.0, and nil differs from
    // invalid.
    if (m_kind != other.m_kind)
        return false;
    switch (m_kind) {
    case KindBoolean: return m_value.boolean == other.m_value.boolean;
    case KindInt: return m_value.integer == other.m_value.integer;
    // Plain double comparison, so a NaN is unequal to itself.
    case KindDouble: return m_value.real == other.m_value.real;
    case KindString: return *m_value.text == *other.m_value.text;
    case KindDateTime: return *m_value.time == *other.m_value.time;
    case KindBase64: return *m_value.bytes == *other.m_value.bytes;
    // Arrays and structs compare element by element through this operator, and structs also
    // compare their names in map order.
    case KindArray: return *m_value.array == *other.m_value.array;
    case KindStruct: return *m_value.members == *other.m_value.members;
    // Invalid and nil carry no content, so any two values of the same one of these kinds are
    // equal.
    default: return true;
    }
}

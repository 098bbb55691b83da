/*
 * Tests the value type's rules: typed access on an empty or nil value gives it that kind, and on a
 * value of another kind it throws. Indexing an empty value by number or name turns it into an
 * array or struct and adds the missing element. Copies are deep, and equality compares kind and
 * content. ErrorOf runs an action and returns the message of the XmlRpcException it throws, or "no
 * error", so each failure is checked by its exact text.
 */
#include <gtest/gtest.h>

#include "online/XmlRpcException.h"
#include "online/XmlRpcValue.h"

namespace {
// Any other exception type is not caught, so it fails the test instead of being turned into text.
std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const XmlRpcException& error) {
        return error.Message();
    }
    return "no error";
}
} // namespace

TEST(XmlRpcValueTest, TypedAccessTakesTheKindOfAnEmptyValueOnly)
{
    XmlRpcValue value;
    EXPECT_EQ(value.AsString(), "");
    EXPECT_EQ(value.GetKind(), XmlRpcValue::KindString);
    value.AsString() = "kept";
    EXPECT_EQ(value.AsString(), "kept");
    // A failed access leaves the value untouched: it keeps its string kind and its text.
    EXPECT_EQ(ErrorOf([&] { value.AsInt(); }), "type error");
    EXPECT_EQ(value.AsString(), "kept");

    // A nil value also takes the kind of its first typed access; the DateTime fields that were not
    // set stay at zero.
    XmlRpcValue nil = XmlRpcValue::MakeNil();
    nil.AsDateTime().year = 2026;
    EXPECT_EQ(nil.GetKind(), XmlRpcValue::KindDateTime);
    EXPECT_EQ(nil.AsDateTime().month, 0);

    const XmlRpcValue constant;
    // A const value cannot take a kind, so even an empty one throws. Size throws on an int.
    EXPECT_EQ(ErrorOf([&] { constant.AsBool(); }), "type error");
    EXPECT_EQ(ErrorOf([&] { XmlRpcValue(5).Size(); }), "type error");
}

TEST(XmlRpcValueTest, ArraysGrowAndCheckTheirBounds)
{
    XmlRpcValue array;
    // Writing index 2 of an empty value makes an array of three, with elements 0 and 1 invalid.
    // The capacity is at least 4 here and at least 16 after index 9 grows it to ten.
    array[2] = 7;
    EXPECT_EQ(array.GetKind(), XmlRpcValue::KindArray);
    EXPECT_EQ(array.Size(), 3);
    EXPECT_FALSE(array[0].IsValid());
    EXPECT_GE(array.AsArray().capacity(), 4u);
    array[9] = "ten";
    EXPECT_EQ(array.Size(), 10);
    EXPECT_GE(array.AsArray().capacity(), 16u);
    EXPECT_EQ(array[2].AsInt(), 7);

    // A negative index throws before anything grows, so the size stays 10.
    EXPECT_EQ(ErrorOf([&] { array[-1]; }), "range error: negative array index");
    EXPECT_EQ(array.Size(), 10);

    const XmlRpcValue& constant = array;
    EXPECT_EQ(ErrorOf([&] { constant[10]; }), "range error: array index too large");
    // On a const array, -1 gets the same "too large" message as 10.
    EXPECT_EQ(ErrorOf([&] { constant[-1]; }), "range error: array index too large");
    EXPECT_EQ(ErrorOf([&] { XmlRpcValue("text")[0]; }), "type error: expected an array");
    const XmlRpcValue notArray(true);
    EXPECT_EQ(ErrorOf([&] { notArray[0]; }), "type error: expected an array");
}

TEST(XmlRpcValueTest, StructMembersAreAddedOnAccess)
{
    XmlRpcValue members;
    EXPECT_FALSE(members.HasMember("a"));
    members["b"] = 2;
    members["a"] = "one";
    EXPECT_TRUE(members.HasMember("a"));
    EXPECT_FALSE(members["c"].IsValid());
    EXPECT_EQ(members.Size(), 3);
    // Members are kept in name order: "a", added after "b", comes first. Reading "c" added an
    // invalid member, which is why the size is 3.
    EXPECT_EQ(members.AsStruct().begin()->first, "a");
    EXPECT_EQ(ErrorOf([&] { XmlRpcValue(1)["a"]; }), "type error: expected a struct");
    XmlRpcValue nil = XmlRpcValue::MakeNil();
    EXPECT_EQ(ErrorOf([&] { nil["a"]; }), "type error: expected a struct");
}

TEST(XmlRpcValueTest, CopiesAreDeepAndEqualityComparesContent)
{
    XmlRpcValue original;
    original["list"][0] = "first";
    original["list"][1].AsBytes() = {1, 2, 3};
    original["when"].AsDateTime().year = 2026;

    XmlRpcValue copy = original;
    EXPECT_EQ(copy, original);
    copy["list"][0].AsString() += "!";
    copy["list"][1].AsBytes().push_back(4);
    EXPECT_EQ(original["list"][0].AsString(), "first");
    EXPECT_EQ(original["list"][1].Size(), 3);
    EXPECT_NE(copy, original);

    XmlRpcValue moved = std::move(copy);
    // A moved-from value is left invalid and can still be assigned.
    EXPECT_FALSE(copy.IsValid());
    copy = moved;
    EXPECT_EQ(copy, moved);

    XmlRpcValue a, b;
    a.AsDateTime() = {2026, 3, 15, 9, 30, 5};
    b.AsDateTime() = a.AsDateTime();
    EXPECT_EQ(a, b);
    b.AsDateTime().second = 6;
    EXPECT_NE(a, b);

    // Int 1 and boolean true differ in kind, so they compare unequal. Two nils compare equal.
    EXPECT_NE(XmlRpcValue(1), XmlRpcValue(true));
    EXPECT_EQ(XmlRpcValue::MakeNil(), XmlRpcValue::MakeNil());
    original.Clear();
    EXPECT_FALSE(original.IsValid());
}

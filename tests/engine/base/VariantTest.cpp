/*
 * Builds variants from the supported value types and checks their kind, text form, getters and
 * equality.
 */
#include "base/Variant.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Counted by reference but not a ScriptValue, so a variant holding it reports Object rather than
// Script.
struct Held : RefCounted {};

struct Table : ScriptValue {
    std::string ToString() const override { return "table: 0x1"; }
};

TEST(VariantTest, KindsGettersAndText) {
    Ref<Held> held(new Held);
    Ref<Table> table(new Table);
    struct Case {
        Variant value;
        Variant::Kind kind;
        const char* text;
    };
    // A null pointer and an empty Ref both give None. The value 1 << 40 needs more than 32 bits.
    const Case cases[] = {
        {Variant(), Variant::Kind::None, ""},
        {nullptr, Variant::Kind::None, ""},
        {Ref<Held>(), Variant::Kind::None, ""},
        {false, Variant::Kind::Bool, "False"},
        {7, Variant::Kind::Integer, "7"},
        {int64_t(1) << 40, Variant::Kind::Integer, "1099511627776"},
        {2.5f, Variant::Kind::Number, "2.5"},
        {"text", Variant::Kind::Text, "text"},
        {table, Variant::Kind::Script, "table: 0x1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.kind(), c.kind) << c.text;
        EXPECT_EQ(c.value.ToString(), c.text);
    }
    Variant object(held);
    EXPECT_EQ(object.kind(), Variant::Kind::Object);
    EXPECT_EQ(object.AsObject(), held.Raw());
    EXPECT_EQ(Variant(3).AsNumber(), 3.0);
    // A getter of the wrong kind gives zero or empty text instead of raising; AsText does not
    // format numbers, while ToString does.
    EXPECT_EQ(Variant("x").AsInteger(), 0);
    EXPECT_EQ(Variant(1).AsText(), "");
}

TEST(VariantTest, ObjectsCompareByIdentityValuesByValue) {
    Ref<Held> a(new Held), b(new Held);
    EXPECT_EQ(Variant(a), Variant(a));
    EXPECT_FALSE(Variant(a) == Variant(b));
    EXPECT_EQ(Variant("x"), Variant(std::string("x")));
    // Equality includes the kind: Integer differs from Number.
    EXPECT_FALSE(Variant(1) == Variant(1.0));
}

}  // namespace
}  // namespace Engine

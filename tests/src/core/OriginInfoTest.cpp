/*
 * Tests a store of named values that can be read back as a number, integer, flag, text or vector.
 * Values come either from setters or from two parallel lists that are loaded when the component
 * wakes. The helper below prepares those lists for both tests.
 */
#include "core/OriginInfo.h"

#include "SceneFixture.h"

namespace QVGame::test {
namespace {

using Engine::Node;
using Engine::Vector4;

class OriginInfoTest : public SceneFixture {};

// The node is inactive while the lists are filled, because waking loads them once; on an active
// node the component would wake with empty lists.
OriginInfo* LoadedOriginInfo(std::vector<std::string> keys,
                             std::vector<OriginInfo::UnionValue> values) {
    auto* node = new Node("origin");
    node->SetActive(false);
    auto* info = node->AddComponent<OriginInfo>();
    info->keys = std::move(keys);
    info->values = std::move(values);
    node->SetActive(true);  // wakes and loads
    return info;
}

TEST_F(OriginInfoTest, OriginInfoSettersAndGetters) {
    auto* info = LoadedOriginInfo({}, {});
    float number = -1;
    int32_t integer = -1;
    bool flag = true;
    std::string text = "x";
    Vector4 vector(1, 1, 1, 1);

    // Each getter returns false for a missing name, so the chain runs through all five. Each also
    // overwrites its output with a default, which the checks below confirm.
    EXPECT_FALSE(info->GetNumber("missing", number) || info->GetInt("missing", integer) ||
                 info->GetBool("missing", flag) || info->GetString("missing", text) ||
                 info->GetVector("missing", vector));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(integer, 0);
    EXPECT_FALSE(flag);
    EXPECT_EQ(text, "");
    EXPECT_EQ(vector, Vector4());

    info->SetNumber("n", 2.5f);
    EXPECT_TRUE(info->GetNumber("n", number));
    EXPECT_EQ(number, 2.5f);
    EXPECT_TRUE(info->GetVector("n", vector));
    // A number is the x of the vector, so it reads back as (2.5, 0, 0, 0), and a stored vector
    // read as a number gives its x.
    EXPECT_EQ(vector, Vector4(2.5f, 0, 0, 0));
    EXPECT_TRUE(info->GetString("n", text));
    EXPECT_EQ(text, "");

    info->SetString("n", "now text");  // replaces the number
    EXPECT_TRUE(info->GetInt("n", integer));
    EXPECT_EQ(integer, 0);
    EXPECT_TRUE(info->GetString("n", text));
    EXPECT_EQ(text, "now text");

    for (bool value : {true, false}) {
        info->SetBool("flag", value);
        EXPECT_TRUE(info->GetBool("flag", flag));
        EXPECT_EQ(flag, value);
    }
    info->SetVector("v", Vector4(1, 2, 3, 4));
    EXPECT_TRUE(info->GetVector("v", vector));
    EXPECT_EQ(vector, Vector4(1, 2, 3, 4));
    EXPECT_TRUE(info->GetNumber("v", number));
    EXPECT_EQ(number, 1);
}

TEST_F(OriginInfoTest, OriginInfoLoadsTheSavedListsWhenItWakes) {
    using U = OriginInfo::UnionValue;
    int32_t value = 0;
    auto* loaded = LoadedOriginInfo({"a", "b", "a", "c"},
                                    {U{1, "", {}}, U{2, "", {}}, U{3, "", {}}, U{4, "", {}}});
    EXPECT_EQ(ErrorsContaining("重复的键 a"), 1);  // the repeated name is reported
    // "a" comes with 1 and then with 3; the later value wins.
    for (auto [key, expected] : {std::pair{"a", 3}, {"b", 2}, {"c", 4}}) {
        EXPECT_TRUE(loaded->GetInt(key, value)) << key;
        EXPECT_EQ(value, expected) << key;
    }
    // Two names with one value load nothing, and no second error is logged.
    auto* uneven = LoadedOriginInfo({"a", "b"}, {U{1, "", {}}});
    EXPECT_FALSE(uneven->GetInt("a", value));
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace QVGame::test

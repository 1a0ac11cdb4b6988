// A framework class is stored and loaded through its type table alone.
#include <gtest/gtest.h>

#include "assets/Template.h"
#include "base/Error.h"
#include "fixtures/Sample.h"
#include "scene/Transform.h"
#include "scene/World.h"
#include "timeline/TimelineAsset.h"

namespace {

using Engine::Node;
using Engine::Ref;
using QVGame::SampleComponent;

class TemplateTest : public testing::Test {
protected:
    // Nodes made, loaded or copied by one test must not still be in the World when the next
    // begins.
    void TearDown() override { Engine::World::Get().Clear(); }
};

TEST_F(TemplateTest, StoresFieldsAndReferencesInsideTheTree) {
    Ref<Node> root(new Node("root"));
    Ref<Node> child(new Node("child"));
    child->transform()->SetParent(root->transform());
    child->transform()->localPosition({1, 2, 3});
    auto* s = root->AddComponent<SampleComponent>();
    s->count = 9;
    // A reference to a node of the same tree, which has to be saved as a place in the tree and not
    // as this particular object.
    s->target = child;
    s->speed(4);  // private state: not stored

    std::string text = qv::Template::Save(root.Raw());
    Ref<Node> loaded = qv::Template::Load(text, "root.json");
    ASSERT_TRUE(loaded->IsTemplate());
    auto* ls = loaded->GetComponent<SampleComponent>();
    ASSERT_NE(ls, nullptr);
    EXPECT_FALSE(ls->isActiveAndEnabled());  // inert until copied into the scene
    EXPECT_EQ(ls->count, 9);
    // The 4 set before saving is lost and the loaded component has its starting speed of 1.
    EXPECT_EQ(ls->speed(), 1);
    // The target is the loaded tree's own child, not the node that was saved. The copy further
    // down must likewise point at its own child.
    EXPECT_EQ(ls->target.Raw(), loaded->transform()->Find("child")->node());
    EXPECT_EQ(loaded->transform()->Find("child")->localPosition(), Engine::Vector3(1, 2, 3));

    Node* copy = Node::Instantiate(loaded.Raw());
    auto* cs = copy->GetComponent<SampleComponent>();
    EXPECT_TRUE(cs->isActiveAndEnabled());
    EXPECT_EQ(cs->target.Raw(), copy->transform()->Find("child")->node());
    // Saving the copy must give the same text as saving the template, apart from the "(Clone)"
    // that Instantiate adds to the root's name. The 6 covers the four letters and both quotes. The
    // position is searched in the first text but used on the second, so both must agree up to the
    // name.
    EXPECT_EQ(
        qv::Template::Save(copy),
        qv::Template::Save(loaded.Raw()).replace(text.find("\"root\""), 6, "\"root(Clone)\""));
}

TEST_F(TemplateTest, BadInputNamesTheSourceAndTheName) {
    // A tree nested without end, as a damaged or hostile bundle may hold.
    std::string deep;
    // Openers and closers match, so the text is valid JSON and only a limit on depth can refuse
    // it.
    for (int i = 0; i < 100000; ++i) deep += R"({"children":[)";
    deep += "{}";
    for (int i = 0; i < 100000; ++i) deep += "]}";
    // The wanted text is a piece of the message: the offending name where there is one, else the
    // kind of fault.
    struct Case {
        std::string text;
        const char* wanted;
    } cases[] = {
        {deep, "nested deeper than"},
        {R"({"name":"a","components":[{"type":"NoSuchClass"}]})", "NoSuchClass"},
        {R"({"name":"a","components":[{"type":"SampleComponent","fields":{"nope":1}}]})", "nope"},
        {R"({"name":"a","components":[{"type":"SampleComponent","fields":{"count":"x"}}]})",
         "count"},
        {R"({"name":"a","components":[{"type":"SampleComponent","fields":{"target":{"node":"gone"}}}]})",
         "gone"},
        {R"({"name":"a","children":[{"name":)", "not valid JSON"},
        {R"([1, 2])", "no object"},
    };
    for (auto& c : cases) {
        try {
            qv::Template::Load(c.text, "bad.json");
            // The nested case is about 1.5 million characters long, so only its first 100 are
            // printed.
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 100);
        } catch (const Engine::FormatError& e) {
            std::string m = e.what();
            // The source name passed to Load must come back in each message, since it tells which
            // asset is bad. An exception of another type is not caught here and fails the test.
            EXPECT_NE(m.find("bad.json"), std::string::npos) << m;
            EXPECT_NE(m.find(c.wanted), std::string::npos) << m;
        }
    }
}

// Objects written in place inside a data asset: a timeline with its tracks and clips.
TEST_F(TemplateTest, DataAssetsHoldObjectsWrittenInPlace) {
    // Each nested object names its own class, and the loader builds it where it stands: timeline,
    // track, clip, then the clip's asset, which has no fields at all.
    auto made = qv::Template::LoadData(R"({"class": "Engine.TimelineAsset", "fields": {"tracks": [
        {"class": "Engine.ActivationTrack", "fields": {"clips": [
          {"class": "Engine.TimelineClip", "fields": {"start": 1, "duration": 2,
            "asset": {"class": "Engine.ActivationPlayableAsset"}}}]}}]}})",
                                       "cutscene.json");
    auto* timeline = dynamic_cast<Engine::TimelineAsset*>(made.Get());
    ASSERT_TRUE(timeline);
    ASSERT_EQ(timeline->tracks.size(), 1u);
    // The list is typed by a common track class, so the cast checks that the class named in the
    // JSON was the one made.
    EXPECT_TRUE(dynamic_cast<Engine::ActivationTrack*>(timeline->tracks[0].Get()));
    ASSERT_EQ(timeline->tracks[0]->clips.size(), 1u);
    EXPECT_TRUE(timeline->tracks[0]->clips[0]->asset);
    // The timeline stores no duration here; it follows from its one clip, which starts at 1 and
    // lasts 2.
    EXPECT_EQ(timeline->duration(), 3);

    // Most of these faults lie in a track inside the timeline, and the message must still name the
    // outer source. A clip placed among the tracks is a known class but does not fit the list.
    struct Case {
        const char* text;
        const char* wanted;
    } cases[] = {
        {R"({"class": "Engine.TimelineAsset", "fields": {"tracks": [{"class": "Nope"}]}})", "Nope"},
        {R"({"class": "Engine.TimelineAsset", "fields": {"tracks": [{"class": "Engine.Animator"}]}})",
         "Engine.Animator"},
        {R"({"class": "Engine.TimelineAsset", "fields": {"tracks": [{"class": "Engine.TimelineClip"}]}})",
         "wrong type"},
        {R"({"class": "Engine.TimelineAsset", "fields": {"tracks": [
            {"class": "Engine.ControlTrack", "fields": {"muted": "x"}}]}})",
         "muted"},
        // A material needs its shader: no data asset can make one.
        {R"({"class": "Engine.Material", "fields": {}})", "Engine.Material cannot be made"},
    };
    for (auto& c : cases) {
        try {
            qv::Template::LoadData(c.text, "bad.json");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const Engine::FormatError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("bad.json"), std::string::npos) << m;
            EXPECT_NE(m.find(c.wanted), std::string::npos) << m;
        }
    }
}

}  // namespace

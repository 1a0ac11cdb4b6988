/*
 * Drives the process-wide message bus through one shared pointer and checks who is called, in what
 * order, and what is logged or thrown on bad input. Record makes delegates that append "name:type"
 * to calls, so one vector tells both the listener and the order. The bus is cleared on both sides
 * of a test, since its delegates refer to the fixture and to locals of the test body.
 */
#include "core/Dispatcher.h"

#include <stdexcept>

#include "SceneFixture.h"
#include "base/Error.h"
#include "scene/Node.h"

namespace QVGame::test {
namespace {

// The bus lives for the process: each test starts from an empty one.
class DispatcherTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        bus = Dispatcher::Instance();
        bus->Clear();
    }
    void TearDown() override {
        bus->Clear();
        SceneFixture::TearDown();
    }
    // Each call yields a distinct delegate, even for the same name, and RemoveListener matches the
    // delegate, not the name. A test that wants to remove one must keep the value it added.
    EventListenerDelegate Record(const std::string& name) {
        return
            [this, name](Message* m) { calls.push_back(name + ":" + std::to_string(m->Type())); };
    }
    Dispatcher* bus = nullptr;
    std::vector<std::string> calls;
};

TEST_F(DispatcherTest, DeliversInOrderToTheListenersOfTheType) {
    EXPECT_EQ(Dispatcher::Instance(), bus);
    auto a = Record("a"), b = Record("b");
    bus->AddListener(4, a);
    bus->AddListener(4, b);
    bus->AddListener(4, a);  // twice: called twice
    bus->AddListener(5, b);
    bus->SendMessage(4, {1, 2});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:4", "b:4", "a:4"}));

    calls.clear();
    // a, b, a becomes a, b. Dropping the first one would leave b, a and fail the check below.
    bus->RemoveListener(4, a);  // the last occurrence
    bus->RemoveListener(4, Record("never added"));
    Engine::Ref<Message> m(new Message(4));
    bus->SendMessage(m.Raw());
    EXPECT_EQ(calls, (std::vector<std::string>{"a:4", "b:4"}));
}

TEST_F(DispatcherTest, ATypeWithoutListenersBuildsNoMessage) {
    bus->AddListener(7, Record("x"));
    bus->RemoveListener(7, Record("x"));  // a different function: stays
    int seen = 0;
    EventListenerDelegate only = [&](Message*) { ++seen; };
    bus->AddListener(8, only);
    bus->RemoveListener(8, only);
    bus->SendMessage(8, {1});
    bus->SendMessage(9, {1});
    EXPECT_EQ(seen, 0);
    bus->Clear();
    // Type 7 kept its listener up to Clear, so calls stays empty only because Clear drops it.
    bus->SendMessage(7, {});
    EXPECT_TRUE(calls.empty());
}

TEST_F(DispatcherTest, AListenerThatRaisesIsLoggedAndEndsOnlyThatDelivery) {
    int after = 0;
    bus->AddListener(3, [](Message*) { throw std::runtime_error("listener broke"); });
    bus->AddListener(3, [&](Message*) { ++after; });
    EXPECT_NO_THROW(bus->SendMessage(3, {}));
    // TimeScale travels as type 3 and meets the same two listeners, hence two logged errors and
    // after still at 0.
    EXPECT_NO_THROW(bus->SendMessage(TimelineSignalType::TimeScale, {0.5}));
    EXPECT_EQ(after, 0);
    ASSERT_EQ(ErrorsContaining("SendMessage:3,listener broke,"), 2);

    bus->Clear();
    bus->AddListener(TimelineSignalType::Qte, Record("qte"));
    bus->SendMessage(TimelineSignalType::Qte, {});
    EXPECT_EQ(calls, (std::vector<std::string>{"qte:4"}));
}

TEST_F(DispatcherTest, AListenerThatRemovesItselfMissesOnlyLaterMessages) {
    EventListenerDelegate self;
    int selfCalls = 0, otherCalls = 0;
    self = [&](Message*) {
        ++selfCalls;
        bus->RemoveListener(1, self);
    };
    bus->AddListener(1, self);
    bus->AddListener(1, [&](Message*) { ++otherCalls; });
    // The first send runs both, though self leaves the list midway; the second runs only the
    // other: 1 and 2 calls.
    bus->SendMessage(1, {});
    bus->SendMessage(1, {});
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(otherCalls, 2);
}

TEST_F(DispatcherTest, ANullListenerIsRefused) {
    bus->AddListener(2, nullptr);
    bus->RemoveListener(2, nullptr);
    EXPECT_EQ(ErrorsContaining("AddListener: listener不能为空"), 1);
    EXPECT_EQ(ErrorsContaining("RemoveListener: listener不能为空"), 1);
    bus->SendMessage(2, {});  // no entry was made
    // A null listener is logged and dropped, while a null message throws.
    EXPECT_THROW(bus->SendMessage(static_cast<Message*>(nullptr)), Engine::ArgumentError);
}

TEST_F(DispatcherTest, MessageTextAndClone) {
    Engine::Ref<Engine::Node> sender(new Engine::Node("npc"));
    struct Case {
        Engine::Ref<Message> message;
        const char* text;
    };
    // The text is type, sender, parameters. No sender prints null, and so do absent or empty
    // parameters; a null element prints as nothing and true as True.
    const Case cases[] = {
        {new Message(4, {1, 2}), "4 [ null ]  [ 1 , 2 ] "},
        {new Message(4), "4 [ null ]  [ null ] "},
        {new Message(4, std::vector<Engine::Variant>{}), "4 [ null ]  [ null ] "},
        {new Message(1, sender, {"hi", 2.5, true, nullptr}), "1 [ npc ]  [ hi , 2.5 , True ,  ] "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.message->ToString(), c.text);

    Engine::Ref<Message> copy = cases[3].message->Clone();
    EXPECT_NE(copy.Raw(), cases[3].message.Raw());
    EXPECT_EQ(copy->Type(), 1);
    EXPECT_EQ(copy->Sender(), Engine::Variant(sender));
    EXPECT_EQ(copy->Params(), cases[3].message->Params());
}

}  // namespace
}  // namespace QVGame::test

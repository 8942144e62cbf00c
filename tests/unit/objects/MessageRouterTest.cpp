/*
 * Checks the message router's queue and delivery rules through small recorders that journal every
 * message they hear. Posting only queues a message; Dispatch hands each one to all listeners in
 * registration order before moving to the next. A listener is a member function paired with its
 * object, and removal matches both. The tests cover posting, adding or removing listeners and
 * calling Dispatch again from inside a handler, listeners that throw, checked downcasts with As,
 * ownership of queued messages, and the subsystem row that creates and deletes the global router.
 * The journals show type codes: 3 for alerts, 4 for scares and 1 for sounds.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/SubsystemTable.h"
#include "objects/MessageRouter.h"
#include "support/LogRecorder.h"

namespace zubo {
namespace {

using Journal = std::vector<std::string>;

// A listener that writes "<name>:<type code>" for every message it hears and
// then runs an optional action.
struct Recorder {
    // The journal is held by reference, so it must outlive the recorder; several recorders share
    // one so the entries keep a single order.
    Recorder(std::string n, Journal& j) : name(std::move(n)), journal(j) {}
    // The entry is written before the action runs, so a throwing action still leaves its line in
    // the journal.
    void Hear(const Message& m) {
        journal.push_back(name + ":" + std::to_string(static_cast<int>(m.Type())));
        if (action) action(m);
    }
    // A second handler on the same class, so registrations on one object can be told apart by
    // handler.
    void Other(const Message&) { journal.push_back(name + ":other"); }

    std::string name;
    Journal& journal;
    std::function<void(const Message&)> action;
};

// Unregisters itself when destroyed, as listening extensions do.
struct SelfRemoving : Recorder {
    // Registering in the constructor puts this listener ahead of any added later. The destructor
    // removes the same handler and target pair, so destroying the object mid-dispatch unregisters
    // it.
    SelfRemoving(std::string n, Journal& j, MessageRouter& r) : Recorder(std::move(n), j), router(r) {
        router.AddListener<Recorder>(&Recorder::Hear, this);
    }
    ~SelfRemoving() { router.RemoveListener<Recorder>(&Recorder::Hear, this); }
    MessageRouter& router;
};

// Counts its destructions through the shared int, which shows when the router frees queued
// messages.
struct CountedMessage : Message {
    explicit CountedMessage(int& d) : Message(MessageType::Sound), destroyed(d) {}
    ~CountedMessage() override { ++destroyed; }
    int& destroyed;
};

TEST(MessageRouter, DeliversOldestFirstToListenersInRegistrationOrder) {
    MessageRouter router;
    Journal journal;
    Recorder a("a", journal), b("b", journal);
    router.AddListener(&Recorder::Hear, &a);
    router.AddListener(&Recorder::Hear, &b);
    // Post takes a message either by value or as a unique pointer, and reports success.
    EXPECT_TRUE(router.Post(AlertMessage({1, 2}, 3)));
    EXPECT_TRUE(router.Post(std::make_unique<ScareMessage>(Vector2(4, 5), 6.0f, 7)));
    EXPECT_EQ(router.PendingCount(), 2u);
    EXPECT_TRUE(journal.empty());  // posting only queues

    router.Dispatch();
    // Delivery goes message by message: both listeners hear the alert before either hears the
    // scare.
    EXPECT_EQ(journal, (Journal{"a:3", "b:3", "a:4", "b:4"}));
    EXPECT_EQ(router.PendingCount(), 0u);
    router.Dispatch();
    EXPECT_EQ(journal.size(), 4u);  // each message is delivered once
}

TEST(MessageRouter, MessagesKeepTheirFields) {
    MessageRouter router;
    Journal journal;
    Recorder r("r", journal);
    std::vector<std::string> seen;
    r.action = [&](const Message& m) {
        if (auto* s = m.As<ScareMessage>())
            seen.push_back("scare " + std::to_string(s->position.x) + " " + std::to_string(s->radius) +
                           " " + std::to_string(s->amount));
        if (auto* c = m.As<SurfaceChangedMessage>())
            seen.push_back("surface " + std::to_string(c->segmentEnd.y) + " " + std::to_string(c->radius));
        EXPECT_EQ(m.As<AlertMessage>(), nullptr);
    };
    router.AddListener(&Recorder::Hear, &r);
    router.Post(ScareMessage({2.5f, 0}, 40.0f, -3));
    router.Post(SurfaceChangedMessage::BreakApart(nullptr, {1, 2}, {3, 4}, nullptr, nullptr));
    router.Dispatch();
    EXPECT_EQ(seen, (std::vector<std::string>{"scare 2.500000 40.000000 -3", "surface 4.000000 0.000000"}));
}

TEST(MessageRouter, MessagesPostedByHandlersAreDeliveredInTheSameDispatch) {
    MessageRouter router;
    Journal journal;
    Recorder first("first", journal), second("second", journal);
    int chain = 0;
    // The alert makes first post a scare (chain 1), the scare an alert (2), and that alert a scare
    // (3). The last scare posts nothing, so four messages give eight entries.
    first.action = [&](const Message& m) {
        // Every alert posts a scare, every scare a second alert, twice over.
        if (chain < 3) {
            ++chain;
            if (m.Type() == MessageType::Alert) router.Post(ScareMessage({}, 1, 1));
            else router.Post(AlertMessage({}, 1));
        }
    };
    router.AddListener(&Recorder::Hear, &first);
    router.AddListener(&Recorder::Hear, &second);
    router.Post(AlertMessage({}, 1));
    router.Dispatch();
    // The posted message waits until every listener has had the current one.
    EXPECT_EQ(journal, (Journal{"first:3", "second:3", "first:4", "second:4", "first:3", "second:3",
                                "first:4", "second:4"}));
    EXPECT_EQ(router.PendingCount(), 0u);
}

TEST(MessageRouter, NestedDispatchFromAHandlerLeavesDeliveryToTheRunningOne) {
    MessageRouter router;
    Journal journal;
    Recorder r("r", journal);
    // The inner Dispatch delivers nothing itself. The sound is heard once, by the outer loop,
    // after the alert has finished.
    r.action = [&](const Message& m) {
        if (m.Type() == MessageType::Alert) {
            router.Post(SoundMessage({}, 1));
            router.Dispatch();
        }
    };
    router.AddListener(&Recorder::Hear, &r);
    router.Post(AlertMessage({}, 1));
    router.Dispatch();
    EXPECT_EQ(journal, (Journal{"r:3", "r:1"}));
}

TEST(MessageRouter, ListenersRemovedDuringDispatchHearNothingMore) {
    MessageRouter router;
    Journal journal;
    auto early = std::make_unique<Recorder>("early", journal);
    auto self = std::make_unique<Recorder>("self", journal);
    auto doomed = std::make_unique<SelfRemoving>("doomed", journal, router);
    Recorder last("last", journal);
    router.AddListener(&Recorder::Hear, early.get());
    router.AddListener(&Recorder::Hear, self.get());
    router.AddListener(&Recorder::Hear, &last);
    // "doomed" registered first, in its constructor.

    early->action = [&](const Message&) { doomed.reset(); };  // destroyed mid-dispatch
    self->action = [&](const Message&) { router.RemoveListener(&Recorder::Hear, self.get()); };

    router.Post(AlertMessage({}, 1));
    router.Post(SoundMessage({}, 1));
    router.Dispatch();
    EXPECT_EQ(journal, (Journal{"doomed:3", "early:3", "self:3", "last:3", "early:1", "last:1"}));
    // Two listeners remain, early and last.
    EXPECT_EQ(router.ListenerCount(), 2u);

    journal.clear();
    router.Post(ScareMessage({}, 1, 1));
    router.Dispatch();
    EXPECT_EQ(journal, (Journal{"early:4", "last:4"}));  // order of the rest kept
}

TEST(MessageRouter, AThrowingListenerIsNamedAndTheOthersStillHearTheMessageOnce) {
    MessageRouter router;
    Journal journal;
    Recorder a("a", journal), thrower("thrower", journal), c("c", journal);
    // thrower is the second registered, which the warnings show as listener 2. Both an exception
    // class and a thrown int are caught, and delivery to the remaining listeners and messages goes
    // on.
    thrower.action = [&](const Message& m) {
        if (m.Type() == MessageType::Alert) throw std::runtime_error("bad alert");
        if (m.Type() == MessageType::Scare) throw 7;  // not even an exception class
    };
    router.AddListener(&Recorder::Hear, &a);
    router.AddListener(&Recorder::Hear, &thrower);
    router.AddListener(&Recorder::Hear, &c);
    router.Post(AlertMessage({}, 1));
    router.Post(ScareMessage({}, 1, 1));
    router.Post(SoundMessage({}, 1));

    testing_support::LogRecorder log;
    router.Dispatch();
    EXPECT_EQ(journal, (Journal{"a:3", "thrower:3", "c:3", "a:4", "thrower:4", "c:4", "a:1", "thrower:1", "c:1"}));
    EXPECT_EQ(router.PendingCount(), 0u);
    // One warning for each throw, alert and scare; the sound passes without one. Each warning
    // names the listener's class, its place and the type code, plus the exception's text when it
    // has one.
    ASSERT_EQ(log.texts.size(), 2u);
    for (const std::string& text : log.texts) {
        EXPECT_EQ(text.rfind("Warning: ", 0), 0u) << text;
        EXPECT_NE(text.find("Recorder"), std::string::npos) << text;  // the listening class
        EXPECT_NE(text.find("listener 2"), std::string::npos) << text;
    }
    EXPECT_NE(log.texts[0].find("message 3"), std::string::npos) << log.texts[0];
    EXPECT_NE(log.texts[0].find("bad alert"), std::string::npos) << log.texts[0];
    EXPECT_NE(log.texts[1].find("message 4"), std::string::npos) << log.texts[1];

    // Nothing is left to deliver a second time, and the router still works.
    journal.clear();
    // The throws left nothing queued, so a second Dispatch delivers nothing.
    router.Dispatch();
    EXPECT_TRUE(journal.empty());
    router.Post(SoundMessage({}, 1));
    router.Dispatch();
    EXPECT_EQ(journal, (Journal{"a:1", "thrower:1", "c:1"}));
}

TEST(MessageRouter, ListenerAddedDuringDispatchHearsFromTheNextMessage) {
    MessageRouter router;
    Journal journal;
    Recorder adder("adder", journal), late("late", journal);
    bool added = false;
    // late is added while the alert is being delivered, and first hears the next message, the
    // sound.
    adder.action = [&](const Message&) {
        if (!added) router.AddListener(&Recorder::Hear, &late);
        added = true;
    };
    router.AddListener(&Recorder::Hear, &adder);
    router.Post(AlertMessage({}, 1));
    router.Post(SoundMessage({}, 1));
    router.Dispatch();
    EXPECT_EQ(journal, (Journal{"adder:3", "adder:1", "late:1"}));
}

TEST(MessageRouter, RemoveListenerMatchesHandlerAndTargetAndTakesTheFirst) {
    MessageRouter router;
    Journal journal;
    Recorder a("a", journal), b("b", journal);
    router.AddListener(&Recorder::Hear, &a);
    router.AddListener(&Recorder::Other, &a);
    router.AddListener(&Recorder::Hear, &b);
    router.AddListener(&Recorder::Hear, &a);

    // The first removal of b works and the second finds nothing. Removing a's Hear takes the
    // earlier of its two Hear entries, leaving a's Other and then its later Hear, hence 'a:other'
    // before 'a:3'.
    router.RemoveListener(&Recorder::Hear, &b);
    router.RemoveListener(&Recorder::Hear, &b);  // no longer registered: nothing happens
    router.RemoveListener(&Recorder::Hear, &a);  // the first of the two
    EXPECT_EQ(router.ListenerCount(), 2u);
    router.Post(AlertMessage({}, 1));
    router.Dispatch();
    EXPECT_EQ(journal, (Journal{"a:other", "a:3"}));
}

TEST(MessageRouter, UnknownTypeCodesReachEveryListenerAsPlainMessages) {
    MessageRouter router;
    Journal journal;
    Recorder a("a", journal), b("b", journal);
    int known = 0;
    // Codes 0, 5 and -1 still reach every listener, in posting order. As checks the object's
    // class, not only its code, so known stays 0 even for the plain message carrying the scare
    // code.
    a.action = [&](const Message& m) {
        known += m.As<SoundMessage>() != nullptr;
        known += m.As<SurfaceChangedMessage>() != nullptr;
        known += m.As<AlertMessage>() != nullptr;
        known += m.As<ScareMessage>() != nullptr;
    };
    router.AddListener(&Recorder::Hear, &a);
    router.AddListener(&Recorder::Hear, &b);
    for (int code : {0, 5, -1})
        router.Post(Message(static_cast<MessageType>(code)));
    // A known code on a message of another class is not mistaken for that class.
    router.Post(Message(MessageType::Scare));
    router.Dispatch();
    EXPECT_EQ(journal, (Journal{"a:0", "b:0", "a:5", "b:5", "a:-1", "b:-1", "a:4", "b:4"}));
    EXPECT_EQ(known, 0);
}

TEST(MessageRouter, ShutdownFreesQueuedMessagesWithoutDeliveringThem) {
    int destroyed = 0;
    Journal journal;
    Recorder r("r", journal);
    {
        MessageRouter router;
        router.AddListener(&Recorder::Hear, &r);
        router.Post(std::make_unique<CountedMessage>(destroyed));
        router.Post(std::make_unique<CountedMessage>(destroyed));
        // A null pointer is refused with false and not counted. The two real messages are
        // destroyed with the router at the end of the scope, and neither is delivered.
        EXPECT_FALSE(router.Post(std::unique_ptr<Message>()));
        EXPECT_EQ(router.PendingCount(), 2u);
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(journal.empty());
}

TEST(MessageRouter, MessagingRowCreatesAndDeletesTheRouter) {
    // The row is found by its name. There must be no router before start; start leaves an empty
    // one, and stop deletes it and clears the global. Reaching the end of the loop means no row
    // had that name.
    for (const SubsystemRow& row : GameSubsystemRows()) {
        if (row.name != "Messaging System") continue;
        ASSERT_EQ(GetMessageRouter(), nullptr);
        ASSERT_TRUE(row.start());
        ASSERT_NE(GetMessageRouter(), nullptr);
        EXPECT_EQ(GetMessageRouter()->PendingCount(), 0u);
        EXPECT_EQ(GetMessageRouter()->ListenerCount(), 0u);
        ASSERT_TRUE(row.stop());
        EXPECT_EQ(GetMessageRouter(), nullptr);
        return;
    }
    FAIL() << "no Messaging System row";
}

}  // namespace
}  // namespace zubo

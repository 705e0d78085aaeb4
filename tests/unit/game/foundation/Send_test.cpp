/*
 * Checks the message bus. Handlers are registered under a SendType, SendMsg packs its arguments,
 * and the handlers listed for that id run in registration order, reading the arguments by index
 * and type. The handlers append to a trace owned by the fixture, so a test states the calls it
 * expects as a list of strings. The bus is shared by the whole process, so the fixture resets the
 * singletons after each test. The last tests need no bus: they check the argument pack and the
 * numbering of SendType on their own.
 */
#include "game/foundation/Send.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

// Spicy is 7 and not 1, so a 7 in the trace shows that the numeric value came through and not the
// member's position.
enum class Flavour : int32_t { Plain = 0, Spicy = 7 };

// A listener whose handlers note their calls; it can be told to change the bus while a dispatch runs.
struct Listener {
    std::string name;
    // Points at the fixture's trace, which several listeners share, so the order of its entries is
    // the order of the calls.
    std::vector<std::string>* trace;
    // When set, OnGold removes this listener's OnGold from GoldChange in the middle of the
    // dispatch.
    Listener* unregisterOnCall = nullptr;
    Listener* registerOnCall = nullptr;

    // The name is noted before the bus is changed, so the trace shows this call whatever the
    // change does to the list being walked.
    void OnGold(const MsgArgs&) {
        trace->push_back(name);
        if (unregisterOnCall) {
            Send::UnregisterMsg(SendType::GoldChange,
                                BroadcastCallBack::Of<&Listener::OnGold>(unregisterOnCall));
        }
        if (registerOnCall) {
            Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnGold>(registerOnCall));
        }
    }
    void OnOther(const MsgArgs&) { trace->push_back(name + ".other"); }
    void OnAny(const MsgArgs&) { trace->push_back(name + ".any"); }
};

class SendTest : public ::testing::Test {
protected:
    // The listeners are locals of the test body and are already destroyed when this runs. Without
    // the reset, the next test's message could reach handlers whose targets no longer exist.
    void TearDown() override { SingletonRegistry::ResetAll(); }
    std::vector<std::string> trace;
    void Reg(Listener& l) {
        Send::RegisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnGold>(&l));
    }
};

// The second registration compares equal to the first and adds nothing; a plain append would leave
// two entries in the trace.
TEST_F(SendTest, RegisteringTheSameTargetAndMethodTwiceCallsItOnce) {
    Listener a{"a", &trace};
    Reg(a);
    Reg(a);
    Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
}

TEST_F(SendTest, AFreshlyMadeHandlerUnregistersTheRegisteredOne) {
    Listener a{"a", &trace};
    Reg(a);
    // Of builds a new handler here, so the removal has to match by value, on target and method,
    // and not by the identity of the registered handler.
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnGold>(&a));
    Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    EXPECT_TRUE(trace.empty());
}

// This equality is what both duplicate detection and removal rest on: the same object with another
// method differs, and so does the same method on another object.
TEST_F(SendTest, HandlersOfOneObjectDifferByMethodAndObjectsDifferByTarget) {
    Listener a{"a", &trace}, b{"b", &trace};
    EXPECT_EQ(BroadcastCallBack::Of<&Listener::OnGold>(&a), BroadcastCallBack::Of<&Listener::OnGold>(&a));
    EXPECT_FALSE(BroadcastCallBack::Of<&Listener::OnGold>(&a) ==
                 BroadcastCallBack::Of<&Listener::OnOther>(&a));
    EXPECT_FALSE(BroadcastCallBack::Of<&Listener::OnGold>(&a) ==
                 BroadcastCallBack::Of<&Listener::OnGold>(&b));
}

// B removes C while the first message is still on its way, yet C is called, because the running
// dispatch keeps to the handlers it started with. The second message reaches A and B, and B's
// repeated removal of C finds nothing.
TEST_F(SendTest, UnregisteringDuringADispatchTakesEffectFromTheNextMessage) {
    Listener a{"A", &trace}, b{"B", &trace}, c{"C", &trace};
    b.unregisterOnCall = &c;
    Reg(a);
    Reg(b);
    Reg(c);
    Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"A", "B", "C"}));
    trace.clear();
    Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"A", "B"}));
}

// The list for a message is settled before its first handler runs, so "late" misses the message
// that added it. During the second message A registers it again, which as a duplicate changes
// nothing.
TEST_F(SendTest, AHandlerRegisteredDuringADispatchIsFirstCalledByTheNextMessage) {
    Listener a{"A", &trace}, late{"late", &trace};
    a.registerOnCall = &late;
    Reg(a);
    Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"A"}));
    trace.clear();
    Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    EXPECT_EQ(trace, (std::vector<std::string>{"A", "late"}));
}

// Three registrations and two posts give two entries: a post reaches the list of its own id and no
// other, even when one handler stands on several lists.
TEST_F(SendTest, OneHandlerOnThreeIdsIsCalledOncePerPost) {
    Listener ctrl{"ctrl", &trace};
    for (SendType t : {SendType::GoldChange, SendType::DiamondChange, SendType::CEOUpgrade}) {
        Send::RegisterMsg(t, BroadcastCallBack::Of<&Listener::OnAny>(&ctrl));
    }
    Send::SendMsg(SendType::DiamondChange);
    Send::SendMsg(SendType::CEOUpgrade);
    EXPECT_EQ(trace, (std::vector<std::string>{"ctrl.any", "ctrl.any"}));
}

TEST_F(SendTest, AnIdNobodyRegisteredAndAnEmptiedListDoNothing) {
    Send::SendMsg(SendType::SignChane);
    Listener a{"a", &trace};
    Reg(a);
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnGold>(&a));
    // The handler is already gone, so this second removal runs against an empty list and must be
    // harmless.
    Send::UnregisterMsg(SendType::GoldChange, BroadcastCallBack::Of<&Listener::OnGold>(&a));
    Send::SendMsg(SendType::GoldChange, 1.0, 2.0);
    EXPECT_TRUE(trace.empty());
    // Removing the last handler keeps the id's entry in the table with an empty list, so an empty
    // list and a missing id both have to be handled when sending.
    EXPECT_EQ(Send::Instance().broadcastTable.count(SendType::GoldChange), 1u);
}

struct Reader {
    std::vector<std::string>* trace;
    // All reads come before the push, so a read that throws leaves no partial entry in the trace.
    void Read(const MsgArgs& objs) {
        const Flavour f = objs.Get<Flavour>(0);
        const int64_t seconds = objs.Get<int64_t>(1);
        const std::string& name = objs.GetString(2);
        const glm::vec3 at = objs.Get<glm::vec3>(3);
        const bool flag = objs.Get<bool>(4);
        trace->push_back(std::to_string(static_cast<int>(f)) + "," + std::to_string(seconds) + "," + name +
                         "," + std::to_string(static_cast<int>(at.y)) + "," + (flag ? "T" : "F"));
    }
};

TEST_F(SendTest, ArgumentsArriveInOrderWithTheirTypesIncludingEnumerations) {
    Reader r{&trace};
    Send::RegisterMsg(SendType::BoostTime, BroadcastCallBack::Of<&Reader::Read>(&r));
    // The string literal is read back through GetString as a std::string, and of the vector (1, 2,
    // 3) the reader traces y, hence the 2 in the expected text.
    Send::SendMsg(SendType::BoostTime, Flavour::Spicy, int64_t{3600}, "ShopWindow", glm::vec3(1, 2, 3), true);
    EXPECT_EQ(trace, (std::vector<std::string>{"7,3600,ShopWindow,2,T"}));
}

TEST_F(SendTest, AnArgumentOfTheWrongTypeEndsThatDispatchWithAnError) {
    engine::LogCapture capture;
    Reader r{&trace};
    Listener after{"after", &trace};
    Send::RegisterMsg(SendType::BoostTime, BroadcastCallBack::Of<&Reader::Read>(&r));
    Send::RegisterMsg(SendType::BoostTime, BroadcastCallBack::Of<&Listener::OnAny>(&after));
    // Flavour has int32_t beneath it, so 7 would fit by value; the read at index 0 still fails
    // because the stored type differs. The dispatch ends there, so the listener registered after
    // the reader is not called either.
    Send::SendMsg(SendType::BoostTime, 7, int64_t{1});  // int where an enumeration is read
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "dispatch stopped"));
    // The bus keeps working.
    Send::SendMsg(SendType::BoostTime, Flavour::Plain, int64_t{1}, "x", glm::vec3(0), false);
    // One entry comes from the reader and one from the listener after it, which shows that both
    // registrations outlived the failed dispatch.
    EXPECT_EQ(trace.size(), 2u);
}

TEST(MsgArgs, MoreThanFourArgumentsSpillIntoTheOverflow) {
    // Indexes 4 and 5 lie beyond the first four arguments, so reading 5 and 6.5 there shows that
    // numbering runs on across the overflow.
    MsgArgs args = MsgArgs::Of(1, 2, 3, 4, 5, 6.5);
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(args.Get<int32_t>(0), 1);
    EXPECT_EQ(args.Get<int32_t>(4), 5);
    EXPECT_EQ(args.Get<double>(5), 6.5);
    // Index 6 is one past the end and throws. The next read throws too, since a stored double is
    // not converted to float.
    EXPECT_THROW(args.Get<int32_t>(6), MsgArgError);
    EXPECT_THROW(args.Get<float>(5), MsgArgError);
}

TEST(SendType, HasFortyFiveMembersNumberedFromOne) {
    EXPECT_EQ(EnumNames<SendType>::entries.size(), 45u);
    for (size_t i = 0; i < EnumNames<SendType>::entries.size(); ++i) {
        // Entry i must hold the number i + 1, which rules out gaps, duplicates and reordering in
        // one pass: the first is 1 and the last is 45.
        EXPECT_EQ(static_cast<int>(EnumNames<SendType>::entries[i].first), static_cast<int>(i) + 1);
    }
    EXPECT_EQ(SendTypeName(SendType::PlayFloorAnim), "PlayFloorAnim");
    EXPECT_EQ(SendTypeName(SendType::NumberNotationChange), "NumberNotationChange");
    EXPECT_EQ(static_cast<int>(SendType::MissionValueAdd), 21);
    // Zero lies below the first member, and a number without a member gives an empty name instead
    // of an error.
    EXPECT_EQ(SendTypeName(static_cast<SendType>(0)), "");
}

}  // namespace

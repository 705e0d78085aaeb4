/*
 * Feeds mouse and finger input to a PointerFolder and checks the single stream of pointer events
 * that comes out. The folder's calls append to the shared events list, which Take turns into
 * comparable values and empties, so each check sees only what happened since the last one. One
 * source owns the pointer from its press to its release, and input from other sources is dropped
 * meanwhile.
 */
#include "engine/platform/PointerFolder.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Type = InputEvent::Type;

// Only the type and position of an event are compared. The defaulted equality is what lets whole
// vectors of these be checked at once.
struct Seen {
    Type type;
    glm::vec2 at;
    friend bool operator==(const Seen&, const Seen&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print values when a comparison
// fails.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << static_cast<int>(s.type) << "@" << s.at.x << "," << s.at.y;
}

class PointerFolderTest : public ::testing::Test {
protected:
    // Clears the list as it reads, so a second call without new input returns nothing.
    std::vector<Seen> Take() {
        std::vector<Seen> seen;
        for (const InputEvent& e : events)
            seen.push_back({e.type, e.position});
        events.clear();
        return seen;
    }

    PointerFolder folder;
    std::vector<InputEvent> events;
};

TEST_F(PointerFolderTest, TheMouseGivesAPressMovesWhileHeldAndARelease) {
    folder.MouseMove({1, 1}, events);  // hovering is not the pointer
    folder.MouseDown({2, 2}, events);
    folder.MouseMove({3, 3}, events);
    folder.MouseUp({4, 4}, events);
    folder.MouseMove({5, 5}, events);
    EXPECT_EQ(Take(),
              (std::vector<Seen>{
                  {Type::PointerDown, {2, 2}}, {Type::PointerMove, {3, 3}}, {Type::PointerUp, {4, 4}}}));
    EXPECT_FALSE(folder.held());
}

TEST_F(PointerFolderTest, OnlyTheFirstFingerDownIsThePointerUntilItLifts) {
    folder.FingerDown(7, {10, 10}, events);
    folder.FingerDown(8, {50, 50}, events);  // a second finger
    folder.FingerMove(8, {55, 55}, events);
    folder.FingerMove(7, {12, 12}, events);
    folder.FingerUp(8, {56, 56}, events);
    // Lifting the second finger must not release the press that finger 7 still holds.
    EXPECT_TRUE(folder.held());
    folder.FingerUp(7, {13, 13}, events);
    EXPECT_EQ(Take(), (std::vector<Seen>{{Type::PointerDown, {10, 10}},
                                         {Type::PointerMove, {12, 12}},
                                         {Type::PointerUp, {13, 13}}}));
    // Once it lifts, the next finger down takes over.
    folder.FingerDown(8, {60, 60}, events);
    // Finger 8 was ignored earlier, yet a fresh press makes it the pointer, so being ignored
    // leaves no lasting mark on its id.
    EXPECT_EQ(Take(), (std::vector<Seen>{{Type::PointerDown, {60, 60}}}));
}

TEST_F(PointerFolderTest, TheMouseAndAFingerDoNotFightOverThePointer) {
    folder.FingerDown(1, {10, 10}, events);
    folder.MouseDown({90, 90}, events);
    folder.MouseMove({91, 91}, events);
    folder.MouseUp({92, 92}, events);  // must not release the finger's press
    EXPECT_TRUE(folder.held());
    folder.FingerUp(1, {11, 11}, events);
    // Now the roles are swapped: the mouse holds the pointer and the finger is the one ignored.
    folder.MouseDown({20, 20}, events);
    folder.FingerDown(2, {30, 30}, events);
    folder.FingerUp(2, {31, 31}, events);  // must not release the mouse's press
    folder.MouseUp({21, 21}, events);
    EXPECT_EQ(Take(), (std::vector<Seen>{{Type::PointerDown, {10, 10}},
                                         {Type::PointerUp, {11, 11}},
                                         {Type::PointerDown, {20, 20}},
                                         {Type::PointerUp, {21, 21}}}));
}

TEST_F(PointerFolderTest, ReleasesAndMovesWithoutAPressAreDropped) {
    // Nothing has been pressed, so neither the mouse nor an unknown finger id may produce an
    // event.
    folder.MouseUp({1, 1}, events);
    folder.FingerUp(3, {2, 2}, events);
    folder.FingerMove(3, {3, 3}, events);
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace engine

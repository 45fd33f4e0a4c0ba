// SPDX-License-Identifier: GPL-3.0-or-later
// The game's linked list: cursor moves under removal, tail upkeep, views and
// ownership, and the deferred-change idiom the map and the bullets rely on.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "util/list.h"

namespace {

// Counts live instances so that deletion by the list can be seen.
struct Tracked {
    static int alive;
    int id;
    explicit Tracked(int i) : id(i) { alive++; }
    ~Tracked() { alive--; }
};
int Tracked::alive = 0;

class ListTest : public ::testing::Test {
protected:
    void SetUp() override { Tracked::alive = 0; }
    void TearDown() override { EXPECT_EQ(Tracked::alive, 0) << "elements leaked or deleted twice"; }
};

// The elements in order, by walking the nodes (not the cursor).
std::vector<int> ids(const List<Tracked>& list) {
    std::vector<int> out;
    for (ListNode<Tracked>* n = list.head; n != nullptr; n = n->next) out.push_back(n->data->id);
    return out;
}

// Fills an owning list with elements 1..n and hands back their addresses.
std::vector<Tracked*> fill(List<Tracked>& list, int n) {
    std::vector<Tracked*> made;
    for (int i = 1; i <= n; i++) {
        made.push_back(new Tracked(i));
        list.add(made.back());
    }
    return made;
}

int next_id(List<Tracked>& list) {
    Tracked* t = nullptr;
    return list.iterate(t) ? t->id : -1;
}

TEST_F(ListTest, AddAppendsInsertPrependsAndAWalkDeliversEachOnce) {
    List<Tracked> list;
    EXPECT_TRUE(list.is_empty());
    EXPECT_TRUE(list.at_end());
    fill(list, 3);
    list.insert(new Tracked(0));
    EXPECT_EQ(ids(list), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.length(), 4);
    EXPECT_EQ(list.tail->data->id, 3);

    list.rewind();
    std::vector<int> walked;
    for (Tracked* t = nullptr; list.iterate(t);) walked.push_back(t->id);
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 2, 3}));
    Tracked* untouched = reinterpret_cast<Tracked*>(0x1);
    EXPECT_FALSE(list.iterate(untouched));
    EXPECT_EQ(untouched, reinterpret_cast<Tracked*>(0x1));
}

TEST_F(ListTest, InsertIntoAnEmptyListSetsTheTail) {
    List<Tracked> list;
    list.insert(new Tracked(1));
    list.add(new Tracked(2));
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2}));
}

TEST_F(ListTest, ExtractFirstOnEmptyReturnsNullAndChangesNothing) {
    List<Tracked> list;
    EXPECT_EQ(list.extract_first(), nullptr);
    EXPECT_TRUE(list.is_empty());
    list.add(new Tracked(1));
    EXPECT_EQ(ids(list), (std::vector<int>{1}));
}

TEST_F(ListTest, RemovingOrExtractingTheCursorNodeMovesTheCursorOn) {
    struct Case {
        const char* what;
        int cursor_on;   // id under the cursor before the change
        int removed;     // id taken out; 0 means extract_first
        int next;        // id the walk then delivers, -1 at end
    } cases[] = {
        {"remove in the middle", 2, 2, 3},
        {"remove the head", 1, 1, 2},
        {"remove the tail", 4, 4, -1},
        {"extract the head", 1, 0, 2},
        {"remove another node", 3, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List<Tracked> list;
        std::vector<Tracked*> made = fill(list, 4);
        list.rewind();
        for (int i = 1; i < c.cursor_on; i++) next_id(list);
        Tracked* target = made[(c.removed == 0 ? 1 : c.removed) - 1];
        if (c.removed == 0) {
            ASSERT_EQ(list.extract_first(), target);
        } else {
            ASSERT_TRUE(list.remove(target));
        }
        EXPECT_EQ(Tracked::alive, 4);  // handed back, not deleted by the list
        delete target;
        EXPECT_EQ(next_id(list), c.next);
    }
}

TEST_F(ListTest, RemovingTheTailMakesItsPredecessorTheTail) {
    List<Tracked> list;
    std::vector<Tracked*> made = fill(list, 3);
    ASSERT_TRUE(list.remove(made[2]));
    delete made[2];
    EXPECT_EQ(list.tail->data->id, 2);
    list.add(new Tracked(4));
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2, 4}));
}

TEST_F(ListTest, RemovingTheOnlyNodeEmptiesTheListForReuse) {
    List<Tracked> list;
    std::vector<Tracked*> made = fill(list, 1);
    ASSERT_TRUE(list.remove(made[0]));
    delete made[0];
    EXPECT_TRUE(list.is_empty());
    EXPECT_EQ(list.length(), 0);
    fill(list, 2);
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2}));
}

TEST_F(ListTest, RemoveOfAStrangerReturnsFalseAndChangesNothing) {
    List<Tracked> list;
    fill(list, 3);
    Tracked stranger(99);
    list.rewind();
    next_id(list);
    EXPECT_FALSE(list.remove(&stranger));
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(next_id(list), 2);
    EXPECT_EQ(list.tail->data->id, 3);
}

// Extracting while the cursor is on the last node leaves tail there, and
// add keeps appending after it.
TEST_F(ListTest, ExtractFirstKeepsTheTailForLaterAdds) {
    List<Tracked> list;
    fill(list, 3);
    list.rewind();
    next_id(list);
    next_id(list);  // cursor on 3, the last node
    delete list.extract_first();
    EXPECT_EQ(list.tail->data->id, 3);
    EXPECT_EQ(next_id(list), 3);
    list.add(new Tracked(4));
    EXPECT_EQ(ids(list), (std::vector<int>{2, 3, 4}));
}

TEST_F(ListTest, AddWithTheCursorAtEndIsNotDeliveredUntilRewind) {
    List<Tracked> list;
    fill(list, 2);
    list.rewind();
    next_id(list);
    next_id(list);
    ASSERT_TRUE(list.at_end());
    list.add(new Tracked(3));
    EXPECT_EQ(next_id(list), -1);
    list.rewind();
    EXPECT_EQ(next_id(list), 1);
}

TEST_F(ListTest, AtIndexesFromTheHeadAndGivesNullOutOfRange) {
    List<Tracked> one;
    fill(one, 1);
    EXPECT_EQ(one.length(), 1);
    ASSERT_NE(one.at(0), nullptr);
    EXPECT_EQ(one.at(0)->id, 1);
    EXPECT_EQ(one.at(1), nullptr);

    List<Tracked> three;
    fill(three, 3);
    EXPECT_EQ(three.at(2)->id, 3);
    EXPECT_EQ(three.at(3), nullptr);
    EXPECT_EQ(three.at(-1), nullptr);
    List<Tracked> empty;
    EXPECT_EQ(empty.at(0), nullptr);
}

// A view walks the same nodes with a cursor of its own and frees nothing.
TEST_F(ListTest, ViewsShareNodesWalkIndependentlyAndFreeNothing) {
    List<Tracked> list;
    fill(list, 3);
    list.rewind();
    next_id(list);  // the owner's walk stands on 2
    {
        List<Tracked> view(list);
        EXPECT_FALSE(view.owns_elements);
        EXPECT_EQ(view.head, list.head);
        std::vector<int> seen;
        for (Tracked* t = nullptr; view.iterate(t);) {
            seen.push_back(t->id);
            // Nested walk inside the walk, as the map drawing does.
            List<Tracked> inner(list);
            int n = 0;
            for (Tracked* u = nullptr; inner.iterate(u);) n++;
            EXPECT_EQ(n, 3);
        }
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    }
    EXPECT_EQ(Tracked::alive, 3);
    EXPECT_EQ(next_id(list), 2);
}

TEST_F(ListTest, DestroyingAnOwningListDeletesWhatIsStillInIt) {
    Tracked* kept = nullptr;
    {
        List<Tracked> list;
        std::vector<Tracked*> made = fill(list, 4);
        kept = made[1];
        ASSERT_TRUE(list.remove(kept));
        EXPECT_EQ(Tracked::alive, 4);
    }
    EXPECT_EQ(Tracked::alive, 1);
    delete kept;
}

TEST_F(ListTest, ClearDeletesEverythingAndTheListCanBeFilledAgain) {
    List<Tracked> list;
    fill(list, 3);
    list.rewind();
    list.clear();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_TRUE(list.is_empty());
    EXPECT_TRUE(list.at_end());
    fill(list, 2);
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2}));

    // Clearing a view forgets the nodes but deletes nothing.
    List<Tracked> view(list);
    view.clear();
    EXPECT_TRUE(view.is_empty());
    EXPECT_EQ(Tracked::alive, 2);
    EXPECT_EQ(list.length(), 2);
}

// The enemies' pattern: collect deletions and births during the walk, apply
// them after it.
TEST_F(ListTest, DeferredChangeAfterAWalk) {
    List<Tracked> list;
    fill(list, 5);
    List<Tracked> doomed, born;
    doomed.owns_elements = false;
    born.owns_elements = false;
    {
        List<Tracked> view(list);
        for (Tracked* t = nullptr; view.iterate(t);) {
            if (t->id % 2 == 0) doomed.add(t);
            if (t->id == 3) born.add(new Tracked(30 + t->id));
        }
    }
    while (!doomed.is_empty()) {
        Tracked* t = doomed.extract_first();
        ASSERT_TRUE(list.remove(t));
        delete t;
    }
    while (!born.is_empty()) list.insert(born.extract_first());
    EXPECT_EQ(ids(list), (std::vector<int>{33, 1, 3, 5}));
    EXPECT_EQ(Tracked::alive, 4);
    list.add(new Tracked(6));
    EXPECT_EQ(ids(list), (std::vector<int>{33, 1, 3, 5, 6}));
}

// File names are heap char arrays: the list must free them with delete[]
// (the sanitizer build catches a mismatch).
TEST(ListOfText, FreesCharArraysWithArrayDelete) {
    List<char> names;
    for (const char* s : {"a.rpl", "bb.rpl"}) {
        char* copy = new char[16];
        std::snprintf(copy, 16, "%s", s);
        names.add(copy);
    }
    EXPECT_STREQ(names.at(1), "bb.rpl");
    names.clear();
    EXPECT_TRUE(names.is_empty());
    names.add(new char[4]{'x', 0, 0, 0});
    EXPECT_EQ(names.length(), 1);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program.h"

namespace pelvanto {
namespace {

class ChangeListenersTest : public ::testing::Test {
  protected:
    void SetUp() override { resetProgram(); }
    void TearDown() override { resetProgram(); }
    std::vector<std::string> heard;
};

// Two views both hear every change, in the order they were added, with what
// the change touched; nobody's listener replaces another's.
TEST_F(ChangeListenersTest, EveryListenerHearsEveryChangeInOrder) {
    addChangeListener([&](const DocumentChange& c) { heard.push_back("a" + std::to_string(c.what)); });
    addChangeListener([&](const DocumentChange& c) {
        heard.push_back("b" + std::to_string(c.what) + ":" + std::to_string(c.pageType));
    });
    notifyRedraw();
    notifyPropertyPanel(10010000);
    notifyChange({});  // touches nothing: nobody is told
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1:0", "a16", "b16:10010000"}));
}

// A listener that removes itself or another one while the notification runs,
// or adds a new one, leaves the rest of the list intact.
TEST_F(ChangeListenersTest, ListenersMayChangeTheListWhileItRuns) {
    int second = 0;
    int first = addChangeListener([&](const DocumentChange&) {
        heard.push_back("first");
        removeChangeListener(first);
        removeChangeListener(second);
        addChangeListener([&](const DocumentChange&) { heard.push_back("added"); });
    });
    second = addChangeListener([&](const DocumentChange&) { heard.push_back("second"); });
    addChangeListener([&](const DocumentChange&) { heard.push_back("third"); });
    notifyObjectList();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "added"}));
    heard.clear();
    notifyObjectList();
    EXPECT_EQ(heard, (std::vector<std::string>{"third", "added"}));
    EXPECT_EQ(program().changeListeners.count(), 2);
}

// A subscription goes with its owner; one made before a reset cannot remove
// a listener of the fresh program, whose ids are new.
TEST_F(ChangeListenersTest, SubscriptionsEndWithTheirOwnerAndIdsAreNeverReused) {
    {
        ChangeSubscription view([&](const DocumentChange&) { heard.push_back("view"); });
        notifyRedraw();
    }
    notifyRedraw();
    EXPECT_EQ(heard, (std::vector<std::string>{"view"}));

    ChangeSubscription old([&](const DocumentChange&) { heard.push_back("old"); });
    resetProgram();
    EXPECT_EQ(program().changeListeners.count(), 0);
    addChangeListener([&](const DocumentChange&) { heard.push_back("fresh"); });
    old.reset();  // the old program's listener: the fresh one stays
    notifyRedraw();
    EXPECT_EQ(heard, (std::vector<std::string>{"view", "fresh"}));
}

}  // namespace
}  // namespace pelvanto

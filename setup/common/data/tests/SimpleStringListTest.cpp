/*
 * Tests TSimpleStringList: capacity grows from zero in steps of eight, items keep their order,
 * AddUnique compares strings byte for byte so that case differences count, Clear frees every slot,
 * and SetCapacity below the count drops the items past it.
 */
#include "SimpleStringList.h"

#include <gtest/gtest.h>

TEST(SimpleStringListTest, GrowsByEightSlotsAndKeepsOrder)
{
    TSimpleStringList list;
    EXPECT_EQ(list.Capacity(), 0u);
    for (int i = 0; i < 9; ++i) {
        list.Add("s" + std::to_string(i));
        // The ninth add (i = 8) lifts the capacity from 8 to 16.
        EXPECT_EQ(list.Capacity(), i < 8 ? 8u : 16u) << i;
    }
    EXPECT_EQ(list.Count(), 9u);
    EXPECT_EQ(list[0], "s0");
    EXPECT_EQ(list[8], "s8");
    list.Clear();
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Capacity(), 0u);
}

TEST(SimpleStringListTest, AddUniqueComparesExactBytes)
{
    TSimpleStringList list;
    list.AddUnique("C:\\App");
    list.AddUnique("C:\\App");
    list.AddUnique("c:\\app");
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[1], "c:\\app");
}

TEST(SimpleStringListTest, SetCapacityBelowCountDropsTheRest)
{
    TSimpleStringList list;
    list.Add("a");
    list.Add("b");
    list.SetCapacity(1);
    ASSERT_EQ(list.Count(), 1u);
    EXPECT_EQ(list[0], "a");
    EXPECT_EQ(list.Capacity(), 1u);
}

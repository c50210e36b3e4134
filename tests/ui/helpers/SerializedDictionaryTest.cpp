/*
 * Checks a dictionary that keeps its pairs in list order, so they can be reached by key and by
 * index. Most tests start from the same three pairs, apply an operation, and compare the complete
 * key order afterwards, which shows both where a pair landed and that a refused change left
 * nothing behind. The last one walks the pairs with an enumerator, including its states before the
 * first pair and after disposal.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/helpers/SerializedDictionary.h"

namespace {

using NEB::Tools::ArgumentError;
using NEB::Tools::InvalidOperationError;
using NEB::Tools::KeyNotFoundError;
using Dict = NEB::Tools::SerializedDictionary<std::string, int>;

Dict ThreePairs() {
    return Dict{{"a", 1}, {"b", 2}, {"c", 3}};
}

std::vector<std::string> KeysOf(const Dict& d) {
    return d.Keys();
}

TEST(SerializedDictionaryTest, SetPairAtIndexInsertsBeforeThePairThere) {
    Dict d = ThreePairs();
    d.SetPairAtIndex(0, {"z", 26});
    EXPECT_EQ(d.Count(), 4u);
    EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"z", "a", "b", "c"}));
    EXPECT_EQ(d.GetPairAtIndex(0), (std::pair<std::string, int>{"z", 26}));
    // Index 3 now holds "c", as "z" has moved the others up by one, so "y" lands between "b" and
    // "c".
    d.SetPairAtIndex(3, {"y", 25});
    EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"z", "a", "b", "y", "c"}));
}

// Every way of adding a key that is already there fails with the same text and changes nothing.
TEST(SerializedDictionaryTest, DuplicateKeysAreRefusedWithTheirTextAndLeaveTheListWhole) {
    const std::vector<std::pair<const char*, std::function<void(Dict&)>>> attempts{
        {"Add(key, value)", [](Dict& d) { d.Add("b", 9); }},
        {"Add(item)",
         [](Dict& d) {
             // The pair type is spelled out to pick the overload that takes a whole item.
             d.Add(std::pair<std::string, int>{"b", 9});
         }},
        {"SetPairAtIndex",
         [](Dict& d) {
             // Index 1 is where "b" itself sits. The call inserts and does not replace, so the key
             // is a duplicate even there.
             d.SetPairAtIndex(1, {"b", 9});
         }},
        {"CopyTo existing key",
         [](Dict& d) {
             // The new key "x" comes before the clashing one, so this case also shows that a
             // refused copy leaves no earlier items behind.
             d.CopyTo({{"x", 7}, {"b", 9}}, 1);
         }},
        {"CopyTo repeated key",
         [](Dict& d) {
             // Neither key is in the dictionary yet; the clash is within the copied items.
             d.CopyTo({{"x", 7}, {"x", 8}}, 0);
         }},
    };
    for (const auto& [name, attempt] : attempts) {
        Dict d = ThreePairs();
        try {
            attempt(d);
            ADD_FAILURE() << name << " did not throw";
        } catch (const ArgumentError& e) {
            // The repeated-key case clashes on "x", the others on "b", and the case name tells
            // them apart.
            const std::string key = std::string(name).find("repeated") != std::string::npos ? "x" : "b";
            EXPECT_STREQ(e.what(), ("An item with the same key has already been added. Key: " + key).c_str())
                << name;
        }
        EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"a", "b", "c"})) << name;
        EXPECT_EQ(d["b"], 2) << name;
    }
}

TEST(SerializedDictionaryTest, IndexChecksRejectBothEnds) {
    Dict d = ThreePairs();
    // With three pairs the valid indexes are 0 to 2, so 3 is the first one too high.
    for (long index : {-1L, 3L, 100L}) {
        EXPECT_THROW(d.GetPairAtIndex(index), InvalidOperationError) << index;
        EXPECT_THROW(d.SetPairAtIndex(index, {"new", 0}), InvalidOperationError) << index;
    }
    // Copying may start at the count, which appends, but no further: 4 fails with three pairs, and
    // 3 works below.
    EXPECT_THROW(d.CopyTo({{"new", 0}}, 4), InvalidOperationError);
    d.CopyTo({{"d", 4}, {"e", 5}}, 3);  // at the end is allowed
    EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(d.Count(), 5u);
}

TEST(SerializedDictionaryTest, LookupsWritesAndRemovals) {
    Dict d = ThreePairs();
    EXPECT_THROW(d["missing"], KeyNotFoundError);
    // Starts away from zero so that the reset by the failed lookup can be seen.
    int value = 42;
    EXPECT_FALSE(d.TryGetValue("missing", value));
    EXPECT_EQ(value, 0);  // the empty value
    EXPECT_TRUE(d.TryGetValue("c", value));
    EXPECT_EQ(value, 3);

    d.Set("b", 20);  // replaces in place
    d.Set("d", 4);   // appends
    EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(d.Values(), (std::vector<int>{1, 20, 3, 4}));

    EXPECT_TRUE(d.Contains({"b", 20}));
    EXPECT_FALSE(d.Contains({"b", 2}));
    EXPECT_FALSE(d.Remove(std::pair<std::string, int>{"b", 2}));  // value differs
    EXPECT_TRUE(d.Remove(std::pair<std::string, int>{"b", 20}));
    // The std::string argument selects removal by key; "b" went with its pair just above, so
    // nothing is found.
    EXPECT_FALSE(d.Remove(std::string("b")));
    EXPECT_TRUE(d.Remove(std::string("a")));
    EXPECT_EQ(KeysOf(d), (std::vector<std::string>{"c", "d"}));
    EXPECT_FALSE(d.IsReadOnly());
    d.Clear();
    EXPECT_EQ(d.Count(), 0u);
}

TEST(SerializedDictionaryTest, EnumeratorWalksInOrderAndRefusesReadsOutsideTheList) {
    Dict d = ThreePairs();
    auto e = d.GetEnumerator();
    // A new enumerator stands before the first pair, so MoveNext() has to come before the first
    // read.
    EXPECT_THROW(e.Current(), InvalidOperationError);
    std::vector<std::string> seen;
    while (e.MoveNext())
        seen.push_back(e.Current().ToString());
    EXPECT_EQ(seen, (std::vector<std::string>{"a:1", "b:2", "c:3"}));
    EXPECT_EQ(e.Current().Key(), "c");  // stays on the last pair
    e.Reset();
    EXPECT_THROW(e.Current(), InvalidOperationError);
    // After the Reset() a walk would start again at "a". It ends at once instead, so the
    // enumerator reads the dictionary itself and not a copy taken at its creation.
    d.Clear();
    EXPECT_FALSE(e.MoveNext());
    e.Dispose();
    // After Dispose() moving on still just returns false, while reading throws.
    EXPECT_FALSE(e.MoveNext());
    EXPECT_THROW(e.Current(), InvalidOperationError);
}

}  // namespace

// Tests of the MFC-shaped collections.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/Collections.h"

namespace {

// Exercises the string and integer arrays, the string map and the string list, and compares their
// contents with standard containers. The two Items overloads turn a collection into a vector of
// plain strings, so one comparison checks length, order and texts together. The tests share no
// state, but the steps inside a test build on each other: an expected content includes the effect
// of the calls before it.
std::vector<std::string> Items(const CStringArray& a) {
    std::vector<std::string> out;
    for (const CString& s : a) out.push_back(s.str());
    return out;
}

// GetNext and GetPrev hand out the element and move p on, so the loop ends when p becomes null. An
// empty list starts with a null position and gives an empty vector.
std::vector<std::string> Items(const CStringList& l, bool backward = false) {
    std::vector<std::string> out;
    POSITION p = backward ? l.GetTailPosition() : l.GetHeadPosition();
    while (p) out.push_back((backward ? l.GetPrev(p) : l.GetNext(p)).str());
    return out;
}

TEST(Collections, StringArrayInsertsAndRemoves) {
    CStringArray a;
    EXPECT_EQ(a.Add("b"), 0);
    EXPECT_EQ(a.Add(CString("d")), 1);
    a.InsertAt(0, "a");
    a.InsertAt(2, "c");
    a.InsertAt(4, "e");  // at the end
    EXPECT_EQ(Items(a), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    a.InsertAt(1, "x", 2);
    EXPECT_EQ(Items(a), (std::vector<std::string>{"a", "x", "x", "b", "c", "d", "e"}));
    a.RemoveAt(1, 2);
    EXPECT_EQ(Items(a), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // Indexes 3 and 4 are all that exist from here on, so the count of 100 comes down to removing
    // "d" and "e".
    a.RemoveAt(3, 100);  // count past the end
    EXPECT_EQ(Items(a), (std::vector<std::string>{"a", "b", "c"}));
    a.RemoveAt(7);  // outside: nothing happens
    a.RemoveAt(-1);
    EXPECT_EQ(a.GetSize(), 3);
    a.InsertAt(5, "f");  // past the end: grows with empty texts
    EXPECT_EQ(Items(a), (std::vector<std::string>{"a", "b", "c", "", "", "f"}));
    // The size is 6 before the call, so index 6 is filled with an empty text and the size becomes
    // 8.
    a.SetAtGrow(7, "h");
    EXPECT_EQ(a.GetSize(), 8);
    EXPECT_EQ(a.GetUpperBound(), 7);
    EXPECT_EQ(a[7], "h");
    EXPECT_EQ(a[6], "");
}

TEST(Collections, ArrayAddsItsOwnElementsSafely) {
    CStringArray a;
    a.Add(CString('q', 100));
    for (int i = 0; i < 200; ++i) a.Add(a[0]);  // the argument lives inside the array while it grows
    for (const CString& s : a) ASSERT_EQ(s, CString('q', 100));
    CUIntArray n;
    for (UINT i = 0; i < 5; ++i) n.Add(i * i);
    n.RemoveAt(0);
    EXPECT_EQ(n[0], 1u);
    EXPECT_EQ(n.GetSize(), 4);
}

TEST(Collections, MapIteratesEveryEntryOnceByPosition) {
    CMapStringToString m;
    std::map<std::string, std::string> want;
    for (int i = 0; i < 50; ++i) {
        CString k, v;
        // 17 and 50 share no factor, so the 50 keys are distinct and arrive out of order: 0, 17,
        // 34, 1 and so on.
        k.Format("key%02d", (i * 17) % 50);
        v.Format("value%d", i);
        m.SetAt(k, v);
        want[k.str()] = v.str();
    }
    m.SetAt("key07", "changed");
    want["key07"] = "changed";
    EXPECT_EQ(m.GetCount(), 50);

    std::map<std::string, std::string> seen;
    POSITION pos = m.GetStartPosition();
    while (pos) {
        CString k, v;
        m.GetNextAssoc(pos, k, v);
        // emplace reports false for a key seen before, which catches a repeated entry; the
        // comparison with want catches a missed one.
        EXPECT_TRUE(seen.emplace(k.str(), v.str()).second) << "twice: " << k;
    }
    EXPECT_EQ(seen, want);

    CString v;
    EXPECT_TRUE(m.Lookup("key07", v));
    EXPECT_EQ(v, "changed");
    EXPECT_FALSE(m.Lookup("missing", v));
    EXPECT_TRUE(m.RemoveKey("key07"));
    EXPECT_FALSE(m.RemoveKey("key07"));
    EXPECT_EQ(m.GetCount(), 49);
    m.RemoveAll();
    EXPECT_EQ(m.GetStartPosition(), nullptr);
}

TEST(Collections, StringListKeepsOrderAcrossRemovals) {
    CStringList l;
    l.AddTail("b");
    l.AddTail("c");
    l.AddHead("a");
    // The position is kept and must stay valid while other elements are removed.
    POSITION d = l.AddTail("d");
    EXPECT_EQ(Items(l), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(Items(l, true), (std::vector<std::string>{"d", "c", "b", "a"}));
    EXPECT_EQ(l.GetAt(d), "d");

    l.RemoveAt(l.Find("b"));
    EXPECT_EQ(Items(l), (std::vector<std::string>{"a", "c", "d"}));
    l.RemoveAt(d);  // the tail
    EXPECT_EQ(l.GetTail(), "c");
    EXPECT_EQ(l.RemoveHead(), "a");
    EXPECT_EQ(l.GetHead(), "c");
    EXPECT_EQ(l.GetCount(), 1);
    EXPECT_EQ(l.Find("zz"), nullptr);

    CStringList copy(l);
    copy.AddTail("e");
    // GetHead gives a reference into the list, so this changes the element in place; the copy has
    // its own elements and keeps "c".
    l.GetHead() = "changed";
    EXPECT_EQ(Items(copy), (std::vector<std::string>{"c", "e"}));
    EXPECT_EQ(l.RemoveTail(), "changed");
    EXPECT_TRUE(l.IsEmpty());
    EXPECT_EQ(l.GetHeadPosition(), nullptr);
    l.AddTail("again");
    EXPECT_EQ(Items(l), (std::vector<std::string>{"again"}));
}

}  // namespace

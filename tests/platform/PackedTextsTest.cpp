// Tests of the one-block row texts: packing, changing one text, columns put in
// and taken out, and a block used again for other texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PackedTexts.h"

namespace {

// Tests a container that packs the texts of a row, in one variant with a number for each, into a
// single block of memory. TextsOf reads the whole row back through Text and cross-checks CText, so
// a comparison after Assign, Set, Insert or Erase also shows damage to neighbouring texts. The
// tests hold the expected row in ordinary vectors beside it. Addresses taken from CText(0) tell
// whether a call kept the block or made a new one.
template <typename Packed>
std::vector<std::string> TextsOf(const Packed& packed) {
    std::vector<std::string> out;
    for (int i = 0; i < packed.Count(); ++i) {
        out.emplace_back(packed.Text(i));
        // CText is read as a C string and ends at the first NUL, so the three characters "a\0b"
        // come back as "a". Without a NUL, find gives npos and substr keeps the whole text.
        EXPECT_EQ(std::string(packed.CText(i)), out.back().substr(0, out.back().find('\0')));
    }
    return out;
}

TEST(PackedTexts, KeepsEachTextWholeWithItsNumber) {
    // Empty texts, blanks, quotes and backslashes, a text longer than any buffer, UTF-8, a NUL inside.
    const std::vector<std::string> texts = {
        "", "O'Neil's \"shop\"", "C:\\path with blanks\\", std::string(70000, 'x'), "Zoë €", std::string("a\0b", 3),
        ""};
    PackedTextsWithNumbers packed;
    EXPECT_EQ(packed.Count(), 0);
    // Nothing has been assigned yet. Indexes outside the row give an empty text, and CText gives a
    // readable empty string, not null.
    EXPECT_EQ(packed.Text(0), "");
    EXPECT_STREQ(packed.CText(3), "");
    // Assign asks the two callbacks for the text and the number at an index. The numbers are i *
    // 1.5, so index 4 holds 6.0.
    packed.Assign(
        static_cast<int>(texts.size()), [&](int i) { return std::string_view(texts[i]); },
        [](int i) { return i * 1.5; });
    EXPECT_EQ(TextsOf(packed), texts);
    EXPECT_DOUBLE_EQ(packed.Number(4), 6.0);
    EXPECT_EQ(packed.Text(-1), "");
    EXPECT_EQ(packed.Text(7), "");
    EXPECT_DOUBLE_EQ(packed.Number(7), 0.0);

    PackedTextsWithNumbers moved = std::move(packed);
    // Reading the moved-from object is intended: it must report an empty row and no longer refer
    // to the block that moved now has.
    EXPECT_EQ(packed.Count(), 0);
    EXPECT_EQ(TextsOf(moved), texts);
    // Short texts into the block of long ones, and long ones after them.
    const std::vector<std::string> shorter = {"x", "", "yz"};
    // Going from a row with a 70000-character text to three short ones and back shows that no
    // length or text of the earlier row comes through.
    moved.Assign(
        3, [&](int i) { return std::string_view(shorter[i]); }, [](int) { return 2.5; });
    EXPECT_EQ(TextsOf(moved), shorter);
    EXPECT_DOUBLE_EQ(moved.Number(2), 2.5);
    moved.Assign(
        static_cast<int>(texts.size()), [&](int i) { return std::string_view(texts[i]); }, [](int) { return 1.0; });
    EXPECT_EQ(TextsOf(moved), texts);
}

TEST(PackedTexts, OneTextChangedAndColumnsPutInAndTakenOut) {
    PackedTextsWithNumbers packed;
    const std::vector<std::string> start = {"one", "two", "three"};
    packed.Assign(
        3, [&](int i) { return std::string_view(start[i]); }, [](int i) { return i + 10.0; });
    // The steps are cumulative: a change works on the row the step before it left. Moving or
    // removing one alters what the later ones must expect.
    struct Step {
        const char* what;
        void (*change)(PackedTextsWithNumbers&);
        std::vector<std::string> texts;
        std::vector<double> numbers;
    } steps[] = {
        {"a longer text in the middle",
         [](PackedTextsWithNumbers& p) { p.Set(1, "twenty-two and more", 22); },
         {"one", "twenty-two and more", "three"},
         {10, 22, 12}},
        {"past the end: empty texts between",
         [](PackedTextsWithNumbers& p) { p.Set(5, "six", 6); },
         {"one", "twenty-two and more", "three", "", "", "six"},
         {10, 22, 12, 0, 0, 6}},
        {"its own text set again",
         [](PackedTextsWithNumbers& p) { p.Set(0, p.Text(2), 1); },
         {"three", "twenty-two and more", "three", "", "", "six"},
         {1, 22, 12, 0, 0, 6}},
        {"an empty column put in",
         [](PackedTextsWithNumbers& p) { p.Insert(1); },
         {"three", "", "twenty-two and more", "three", "", "", "six"},
         {1, 0, 22, 12, 0, 0, 6}},
        {"put in past the end: nothing",
         [](PackedTextsWithNumbers& p) { p.Insert(7); },
         {"three", "", "twenty-two and more", "three", "", "", "six"},
         {1, 0, 22, 12, 0, 0, 6}},
        {"the first taken out",
         [](PackedTextsWithNumbers& p) { p.Erase(0); },
         {"", "twenty-two and more", "three", "", "", "six"},
         {0, 22, 12, 0, 0, 6}},
        {"the last taken out",
         [](PackedTextsWithNumbers& p) { p.Erase(5); },
         {"", "twenty-two and more", "three", "", ""},
         {0, 22, 12, 0, 0}},
    };
    for (const Step& s : steps) {
        // Set past the end grows the row: index 5 in a row of three adds empty texts with number 0
        // at 3 and 4. Insert at the count, 7 here, does nothing and does not append. In the step
        // that sets p.Text(2) at index 0 the argument points into the block being changed, so it
        // must be read before its bytes are moved or overwritten.
        s.change(packed);
        EXPECT_EQ(TextsOf(packed), s.texts) << s.what;
        for (size_t i = 0; i < s.numbers.size(); ++i) EXPECT_DOUBLE_EQ(packed.Number(int(i)), s.numbers[i]) << s.what;
    }
}

TEST(PackedTexts, TextsSetOneByOneInARoomyBlockStayInIt) {
    PackedTextsWithNumbers packed;
    // Four empty texts, with 200 passed as the room to set aside for texts that come later.
    packed.Assign(
        4, [](int) { return std::string_view(); }, [](int) { return 1.0; }, 200);
    const char* block = packed.CText(0);
    std::vector<std::string> texts(4);
    // Longer, shorter and empty texts at the end, the start and between.
    const struct {
        int at;
        const char* text;
    } sets[] = {{0, "first"}, {3, "last one"}, {1, "b"},          {2, "a much longer middle text"}, {0, ""}, {1, ""},
                {3, "x"},     {2, "c"},        {0, "again first"}};
    for (const auto& set : sets) {
        packed.Set(set.at, set.text, set.at + 0.5);
        texts[set.at] = set.text;
        // The whole row is compared after a change, because a longer or shorter text in the middle
        // shifts the ones behind it.
        ASSERT_EQ(TextsOf(packed), texts) << set.at << " " << set.text;
        EXPECT_DOUBLE_EQ(packed.Number(set.at), set.at + 0.5);
    }
    // EXPECT_EQ on two char pointers compares the addresses, not the characters.
    EXPECT_EQ(packed.CText(0), block) << "no new block";
    // Beyond the room: a new block, the texts kept.
    packed.Set(1, std::string(300, 'z'), 9);
    texts[1] = std::string(300, 'z');
    EXPECT_EQ(TextsOf(packed), texts);
    // A number becoming 0, and 0 becoming a number, keep the others.
    packed.Set(2, "c", 0);
    packed.Set(0, "again first", 0);
    packed.Set(2, "c", 7);
    // Index 1 got its 9 with the long text and index 3 its 3.5 in the loop. Index 2 went from 2.5
    // to 0 and then to 7, which takes its number out and puts it back between the others.
    const double numbers[] = {0, 9, 7, 3.5};
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(packed.Number(i), numbers[i]) << i;
    EXPECT_EQ(TextsOf(packed), texts);
}

TEST(PackedTexts, ManyTextsKeepEveryNumber) {
    // Beyond 64 texts every number is kept, 0 or not; up to 64 only those not 0.
    for (int count : {3, 64, 65, 130}) {
        std::vector<std::string> texts;
        // Texts 0, 5, 10 and so on are empty, so empty and filled ones alternate in the block.
        for (int i = 0; i < count; ++i) texts.push_back(i % 5 ? "t" + std::to_string(i) : "");
        PackedTextsWithNumbers packed;
        packed.Assign(
            count, [&](int i) { return std::string_view(texts[i]); }, [](int i) { return i % 3 ? i * 0.25 : 0.0; });
        ASSERT_EQ(TextsOf(packed), texts) << count;
        for (int i = 0; i < count; ++i) ASSERT_DOUBLE_EQ(packed.Number(i), i % 3 ? i * 0.25 : 0.0) << count << " " << i;
        // With 64 texts the last index is 63, whose number was 0, so a number has to be added to
        // those kept. With 65 it is index 64, where 16.0 is replaced.
        packed.Set(count - 1, "changed", 1.5);
        texts[count - 1] = "changed";
        EXPECT_EQ(TextsOf(packed), texts) << count;
        EXPECT_DOUBLE_EQ(packed.Number(count - 1), 1.5) << count;
        // The neighbour must not move: for 64 texts, index 62 still gives 15.5.
        EXPECT_DOUBLE_EQ(packed.Number(count - 2), (count - 2) % 3 ? (count - 2) * 0.25 : 0.0) << count;
    }
}

TEST(PackedTexts, AnEmptiedBlockTakesOtherTexts) {
    PackedTexts packed;
    std::vector<std::string> texts = {"a fairly long first text", "second"};
    packed.Assign(2, [&](int i) { return std::string_view(texts[i]); });
    const char* block = packed.CText(0);
    // Drops the texts but keeps the memory for the next Assign.
    packed.Empty();
    EXPECT_EQ(packed.Count(), 0);
    EXPECT_EQ(packed.Text(0), "");
    // Shorter texts go into the same block; longer ones get a new one.
    texts = {"short", "texts", "three"};
    packed.Assign(3, [&](int i) { return std::string_view(texts[i]); });
    EXPECT_EQ(TextsOf(packed), texts);
    // The row now has three texts instead of two, and the first one may start a little further
    // into the block. An address up to 63 bytes past the old one is therefore accepted.
    EXPECT_LE(block, packed.CText(0));
    EXPECT_GT(block + 64, packed.CText(0)) << "the same block";
    texts = {std::string(500, 'y')};
    packed.Assign(1, [&](int i) { return std::string_view(texts[i]); });
    EXPECT_EQ(TextsOf(packed), texts);
    // With a count of 0 there is no index to ask the callback for, and the row becomes empty
    // again.
    packed.Assign(0, [&](int i) { return std::string_view(texts[i]); });
    EXPECT_EQ(packed.Count(), 0);
}

}  // namespace

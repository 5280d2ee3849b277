// Tests of the field value list store and its file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

#include "ChildRole.h"
#include "ProgramStateTest.h"
#include "core/FileHelpers.h"
#include "database/FieldValueLists.h"
#include "platform/ProgramFolder.h"
#include "platform/Window.h"
#include "views/FieldValueListStore.h"

namespace {
// Each test works on the store's file in the program folder. A test that needs lists writes the
// file before its first call of GetFieldValueListStore, which then already holds them.
class FieldValueListStore : public ProgramStateTest {
protected:
    CString File() { return GetProgramFilePath(CFieldValueListStore::kFileName); }
    void WriteFile(const char* text) { WriteWholeFile(File(), text); }
    static CStringArray Items(std::initializer_list<const char*> values) {
        CStringArray items;
        for (const char* v : values) items.Add(v);
        return items;
    }
};

// List 7 stands before list 3 to show that file order counts, not the number. List 0 is there to
// be passed over. List 3 lacks Item1 and AllowCustomValue, to show what missing entries give.
const char* const kFile =
    "[ListDetails]\r\nVersion=1\r\n"
    "[Field_Value_List_7]\r\nName=Colours\r\nType=Text\r\nAllowCustomValue=1\r\nItemCount=2\r\nItem0=Red\r\n"
    "Item1=Blue\r\n"
    "[Field_Value_List_0]\r\nName=Zero\r\nItemCount=1\r\nItem0=x\r\n"
    "[Field_Value_List_3]\r\nName=Sizes\r\nType=Number\r\nItemCount=3\r\nItem0=1\r\nItem2=3\r\n";
}  // namespace

TEST_F(FieldValueListStore, LoadsListsInFileOrder) {
    WriteFile(kFile);
    CFieldValueListStore* store = GetFieldValueListStore();
    EXPECT_EQ(store->GetCount(), 2);
    EXPECT_EQ(store->FindIndex(7), 0);
    EXPECT_EQ(store->FindIndex(3), 1);
    EXPECT_EQ(store->FindIndex(0), -1);
    EXPECT_EQ(store->GetName(7), "Colours");
    EXPECT_EQ(store->GetType(3), "Number");
    EXPECT_TRUE(store->GetAllowCustomValue(7));
    EXPECT_FALSE(store->GetAllowCustomValue(3));
    CString text;
    // A missing item inside the count, like Item1 of list 3, is found with an empty text. An index
    // outside the list, or an unknown list, gives -1 and the index itself as text.
    struct Value {
        long id, index;
        int result;
        const char* text;
    } values[] = {{7, 0, 1, "Red"}, {7, 1, 1, "Blue"}, {7, 2, -1, "2"}, {7, -1, -1, "-1"},
                  {3, 1, 1, ""},    {3, 2, 1, "3"},    {9, 0, -1, "0"}};
    for (const Value& v : values) {
        EXPECT_EQ(store->GetValue(v.id, v.index, text), v.result) << v.id << "/" << v.index;
        EXPECT_EQ(text, v.text) << v.id << "/" << v.index;
    }
    EXPECT_FALSE(store->IsAnyChanged());
    // The new number is one above the highest loaded, 7. The first argument is the list to copy, 0
    // for none.
    EXPECT_EQ(store->AddList(0, "New", "Text"), 8);

    // The choice store of the field editors holds the lists loaded.
    CFieldValueLists* choices = GetFieldValueLists();
    EXPECT_TRUE(choices->HasList(7));
    EXPECT_TRUE(choices->AllowsCustomValue(7));
    EXPECT_EQ(choices->GetValueCount(3), 3);
    EXPECT_FALSE(choices->HasList(0));

    WriteFile("[ListDetails]\r\n[Field_Value_List_7]\r\nName=Colours\r\n");  // no version: no lists
    // The choice store follows a reload: the pointer taken above no longer finds list 7.
    store->Load();
    EXPECT_EQ(store->GetCount(), 0);
    EXPECT_FALSE(choices->HasList(7));
}

TEST_F(FieldValueListStore, ListsOfferedByType) {
    CFieldValueListStore* store = GetFieldValueListStore();
    long text = store->AddList(0, "Words", "Text");
    long number = store->AddList(0, "Counts", "Number");
    long date = store->AddList(0, "Days", "Date");
    // Leaves no list of type Date, so the Date case below shows what is offered without one.
    store->DeleteList(date);
    struct Case {
        const char* type;
        bool empty;
        // Text lists are offered for every type here, Number lists just for "Number" or an empty
        // type, and the spelling must match: "number" gets the text list alone. Asking for an
        // empty entry puts the number 0 in front.
        std::vector<long> ids;
    } cases[] = {{"", false, {text, number}},
                 {"Number", false, {text, number}},
                 {"Date", true, {0, text}},
                 {"Price ", false, {text}},
                 {"number", false, {text}}};
    for (const Case& c : cases) {
        CStringArray names;
        CDWordArray ids;
        store->GetComboEntries(c.type, c.empty, names, ids);
        ASSERT_EQ(ids.GetSize(), static_cast<int>(c.ids.size())) << c.type;
        for (size_t i = 0; i < c.ids.size(); ++i) EXPECT_EQ(static_cast<long>(ids[i]), c.ids[i]) << c.type;
    }
    CStringArray names;
    store->GetListNamesOfType(names, "Number");
    ASSERT_EQ(names.GetSize(), 1);
    EXPECT_EQ(names[0], "Counts");
    // The array still holds "Counts" from the call before, so the size of 0 shows that it is
    // emptied first.
    store->GetListNamesOfType(names, "Date");
    EXPECT_EQ(names.GetSize(), 0);
}

TEST_F(FieldValueListStore, ChangesStayInMemoryUntilSaved) {
    WriteFile(kFile);
    CFieldValueListStore* store = GetFieldValueListStore();
    std::vector<CString> boxes;
    RecordMessageBoxes(boxes);

    long copy = store->AddList(3, "Copy", "Text");  // takes the type of the list it copies
    EXPECT_EQ(store->GetType(copy), "Number");
    CStringArray items;
    store->GetItems(copy, items);
    EXPECT_EQ(items.GetSize(), 3);

    // Returns TRUE although nothing is stored: items of a loaded list are taken only after
    // MarkChanged.
    EXPECT_TRUE(store->SetItems(7, Items({"Green"})));  // not changed: nothing taken
    store->GetItems(7, items);
    EXPECT_EQ(items[0], "Red");
    store->MarkChanged(7);
    // An empty list is refused with a message, and the two old items stay.
    EXPECT_FALSE(store->SetItems(7, CStringArray()));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("Please add values to the list"), -1);
    store->GetItems(7, items);
    EXPECT_EQ(items.GetSize(), 2);

    store->DeleteList(3);
    EXPECT_FALSE(store->HasList(3));
    EXPECT_EQ(store->FindIndex(3), -1);
    // The three slots are list 7, the deleted list 3 and the copy.
    EXPECT_EQ(store->GetCount(), 3);  // the slot stays until the next load
    store->RenameList(7, "Shades");
    EXPECT_TRUE(store->IsAnyChanged());

    store->Load();  // Cancel drops the changes
    EXPECT_EQ(store->GetCount(), 2);
    EXPECT_EQ(store->GetName(7), "Colours");
    EXPECT_TRUE(store->HasList(3));
    EXPECT_FALSE(store->IsAnyChanged());
    // The recorder writes into the local vector, so it has to be removed before the vector goes
    // away.
    SetMessageBoxBackend(nullptr);
}

TEST_F(FieldValueListStore, SavedFileReadsBackTheSame) {
    WriteFile(kFile);
    CFieldValueListStore* store = GetFieldValueListStore();
    // Characters that mean something in the file's own format, quotes, a backslash, a percent sign
    // and multi-byte text have to come back unchanged.
    const CStringArray odd = Items({"\xE2\x82\xAC 5", "caf\xC3\xAC", "O'Neil \"big\"", "back\\", "a=b", "[x]", "%s"});
    long id = store->AddList(0, "Odd values", "Text");
    // A list just added takes its items without MarkChanged.
    ASSERT_TRUE(store->SetItems(id, odd));
    store->SetAllowCustomValue(id, true);
    store->DeleteList(7);
    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(GetFieldValueLists()->HasList(7));

    store->Load();
    EXPECT_EQ(store->GetCount(), 2);
    EXPECT_FALSE(store->HasList(7));
    // With list 7 gone from the file, the remaining lists move up, so list 3 now has index 0.
    EXPECT_EQ(store->FindIndex(3), 0);
    EXPECT_EQ(store->FindIndex(id), 1);
    EXPECT_TRUE(store->GetAllowCustomValue(id));
    CStringArray items;
    store->GetItems(id, items);
    ASSERT_EQ(items.GetSize(), odd.GetSize());
    for (int i = 0; i < odd.GetSize(); ++i) EXPECT_EQ(items[i], odd[i]);
    EXPECT_EQ(store->AddList(0, "Next", "Text"), id + 1);
}

TEST_F(FieldValueListStore, RoomForTwoHundredLists) {
    CFieldValueListStore* store = GetFieldValueListStore();
    for (int i = 0; i < CFieldValueListStore::kMaxLists; ++i) ASSERT_EQ(store->AddList(0, "L", "Text"), i + 1);
    EXPECT_TRUE(store->IsFull());
    EXPECT_EQ(store->AddList(0, "One more", "Text"), 0);
    store->DeleteList(5);  // deleted lists keep their slots until the next load
    EXPECT_EQ(store->AddList(0, "One more", "Text"), 0);
    ASSERT_TRUE(store->Save());
    store->Load();
    EXPECT_EQ(store->GetCount(), CFieldValueListStore::kMaxLists - 1);
    // The freed number 5 is not given out again: the next one follows the highest in the file.
    EXPECT_EQ(store->AddList(0, "One more", "Text"), CFieldValueListStore::kMaxLists + 1);
}

TEST_F(FieldValueListStore, FailedSaveIsReported) {
    CFieldValueListStore* store = GetFieldValueListStore();
    store->AddList(0, "Words", "Text");
    // A folder with something in it now stands under the file's name, which a file cannot replace.
    std::filesystem::create_directories(std::string(File()) + "/blocked");  // the file cannot be replaced
    std::vector<CString> boxes;
    RecordMessageBoxes(boxes);
    EXPECT_FALSE(store->Save());
    SetMessageBoxBackend(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Find("could not be saved"), -1);
    // Lists reach the choice store only with a successful save, so the added list 1 is not there.
    EXPECT_FALSE(GetFieldValueLists()->HasList(1));
}

// The child of the test below: saves two versions of the lists in turn until it is killed.
TEST_F(FieldValueListStore, ChildSavesWithoutEnd) {
    SKIP_UNLESS_CHILD();
    // Points this process at the folder of the parent test. The cached program folder must be
    // dropped afterwards, or the file would still be looked for in the old place.
    ScopedEnv homeEnv("TVLO_HOME", std::getenv("TVLO_TEST_ARG"));
    ResetProgramFolderCache();
    CFieldValueListStore store;
    CStringArray items;
    for (int i = 0; i < 3000; ++i) items.Add("value number " + CString(std::to_string(i).c_str()));
    for (int round = 0;; ++round) {
        store.Load();
        // The first round creates list 1; later rounds find it in the loaded file and mark it
        // changed so that the items are taken.
        long id = store.HasList(1) ? 1 : store.AddList(0, "Big", "Text");
        store.MarkChanged(id);
        // The last item changes from round to round, so a file cut short would lose exactly the
        // value the parent checks.
        items[items.GetSize() - 1] = round % 2 ? "odd" : "even";
        store.SetItems(id, items);
        store.Save();
    }
}

TEST_F(FieldValueListStore, KilledSaveLeavesAWholeFile) {
    HANDLE child = StartChild("FieldValueListStore.ChildSavesWithoutEnd", "save", Home(), "views_tests");
    ASSERT_NE(child, nullptr);
    // Waits up to 4 seconds (2000 times 2 ms) for the first save. The further 300 ms let the child
    // go on saving, so the kill comes in the middle of its rounds.
    for (int i = 0; i < 2000 && !std::filesystem::exists(std::string(File())); ++i) usleep(2000);
    usleep(300000);
    TerminateProcess(child, 9);
    // The code 9 shows that the child was ended by the kill and did not stop earlier by itself.
    EXPECT_EQ(FinishChild(child), 9u);
    CFieldValueListStore store;
    store.Load();
    ASSERT_TRUE(store.HasList(1));
    CStringArray items;
    store.GetItems(1, items);
    ASSERT_EQ(items.GetSize(), 3000);
    // Either version is right, depending on the last save completed; what matters is that all 3000
    // items are there.
    EXPECT_TRUE(items[2999] == "odd" || items[2999] == "even") << items[2999];
}

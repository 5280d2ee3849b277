// Long values on both engines: read whole by the query helpers and the table
// reader, cut to a bound field's length without reading past its buffer.
#include <gtest/gtest.h>

#include <string>

#include "ProgramStateTest.h"
#include "TestEngines.h"
#include "TestSupport.h"
#include "core/Log.h"
#include "core/ProductGeneration.h"
#include "database/DatabaseConnection.h"
#include "database/SqlDialect.h"
#include "database/TableReader.h"
#include "platform/Window.h"

namespace {

// Text of n characters of one, two, three and four bytes, so that a cut by
// bytes would split one of them.
std::string MixedText(size_t characters, char first) {
    static const char* parts[] = {"a", "\xC3\xBC", "\xE2\x82\xAC", "\xF0\x9D\x84\x9E"};
    std::string s(1, first);
    for (size_t i = 1; i < characters; ++i) s += parts[i % 4];
    return s;
}

// The first n characters of a UTF-8 text.
std::string FirstCharacters(const std::string& s, size_t n) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
        if (count++ == n) return s.substr(0, i);
    }
    return s;
}

class NoteSet : public CRecordset {
public:
    explicit NoteSet(CDatabase* db) : CRecordset(db) { m_nFields = 3; }
    CString GetDefaultSQL() override { return "[TNote]"; }
    void DoFieldExchange(CFieldExchange* fx) override {
        fx->SetFieldType(CFieldExchange::outputColumn);
        RFX_Long(fx, "[nId]", m_nId);
        RFX_Text(fx, "[sShort]", m_sShort, 10);
        RFX_Text(fx, "[mNote]", m_mNote, 20000);
    }
    long m_nId = 0;
    CString m_sShort, m_mNote;
};

class LongValueTest : public ProgramStateTest, public ::testing::WithParamInterface<Engine> {
protected:
    void SetUp() override {
        ProgramStateTest::SetUp();
        SetProductGeneration(30, true);
        RecordMessageBoxes(boxes);
        if (IsServer(GetParam()) && !MariaDbServer::FromEnvironment().Available()) return;
        engine.Open(GetParam(), Home());
        if (IsServer(GetParam())) SetMySqlSetting(TRUE);
        engine.db.ExecuteSQL("CREATE TABLE TNote (nId long, sShort memo, mNote memo)");
        note = MixedText(100 * 1024 / 2, 'N');
        shortText = MixedText(300, 'S');
        longNote = MixedText(25000, 'L');
        engine.db.ExecuteSQL("INSERT INTO TNote (nId, sShort, mNote) VALUES (?, ?, ?)",
                             {CDBValue::FromLong(1), CDBValue::FromText("one"), CDBValue::FromText(note)});
        engine.db.ExecuteSQL("INSERT INTO TNote (nId, sShort, mNote) VALUES (?, ?, ?)",
                             {CDBValue::FromLong(2), CDBValue::FromText(shortText), CDBValue::FromText(longNote)});
    }
    void TearDown() override {
        SetMessageBoxBackend(nullptr);
        ProgramStateTest::TearDown();
    }
    EngineDatabase engine;
    std::vector<CString> boxes;
    std::string note, shortText, longNote;
};

TEST_P(LongValueTest, AHundredKilobyteNoteReadsWholeEverywhere) {
    SKIP_WITHOUT_MARIADB(GetParam());
    ASSERT_GT(note.size(), 100000u);
    CDatabaseConnection conn(FALSE, engine.connect);
    ASSERT_TRUE(conn.IsOpen());
    CString value;
    ASSERT_TRUE(conn.QueryString("SELECT mNote FROM TNote WHERE nId = 1", value));
    EXPECT_EQ(value.str().size(), note.size());
    EXPECT_TRUE(value.str() == note);
    CStringArray list;
    ASSERT_TRUE(conn.QueryStringList("SELECT mNote FROM TNote ORDER BY nId", list));
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_TRUE(list[0].str() == note);
    EXPECT_TRUE(list[1].str() == longNote);

    FIELD_DESCRIPTOR fields[] = {
        {"id", "Id", "Id", "nId", CString(), 0, 0, 0},
        {"note", "Note", "Note", "mNote", CString(), 0, 0, 0},
        {"", "", "", "", CString(), 0, 0, 0},
    };
    CTableReader reader(&engine.db, "TNote", "", fields);
    reader.m_strSort = "nId";
    ASSERT_TRUE(reader.Open());
    CString read;
    ASSERT_TRUE(reader.GetValue("note", read));
    EXPECT_TRUE(read.str() == note);
    ASSERT_TRUE(reader.NextRow());
    ASSERT_TRUE(reader.GetValue("note", read));
    EXPECT_TRUE(read.str() == longNote);
    EXPECT_TRUE(boxes.empty());
}

TEST_P(LongValueTest, AValueLongerThanItsBoundFieldIsCutToWholeCharacters) {
    SKIP_WITHOUT_MARIADB(GetParam());
    {
        NoteSet rs(&engine.db);
        rs.m_strFilter = "nId = 2";
        rs.Open();
        ASSERT_FALSE(rs.IsEOF());
        EXPECT_TRUE(rs.m_sShort.str() == FirstCharacters(shortText, 10));
        EXPECT_TRUE(rs.m_mNote.str() == FirstCharacters(longNote, 20000));
        // The cut values are never written back.
        rs.Edit();
        rs.m_nId = 3;
        ASSERT_TRUE(rs.Update());
    }
    NoteSet forward(&engine.db);
    forward.m_strFilter = "nId = 3";
    forward.Open(CRecordset::forwardOnly);
    ASSERT_FALSE(forward.IsEOF());
    EXPECT_TRUE(forward.m_sShort.str() == FirstCharacters(shortText, 10));
    CDatabaseConnection conn(FALSE, engine.connect);
    CString whole;
    ASSERT_TRUE(conn.QueryString("SELECT mNote FROM TNote WHERE nId = 3", whole));
    EXPECT_TRUE(whole.str() == longNote);
    ASSERT_TRUE(conn.QueryString("SELECT sShort FROM TNote WHERE nId = 3", whole));
    EXPECT_TRUE(whole.str() == shortText);
}

INSTANTIATE_TEST_SUITE_P(Engines, LongValueTest, ALL_ENGINES, EngineName);

}  // namespace

// CViewField: one field of a field list (an order view column, an export or
// product list column) with its type code and its settings per view.
#pragma once

#include <array>
#include <memory>
#include <type_traits>

#include "platform/CString.h"
#include "platform/Collections.h"
#include "platform/Types.h"

// Views a field holds settings for.
constexpr int kMaxFieldViews = 200;

// Inline filter criterion of a field without a filter.
constexpr long kNoInlineFilterCriterion = 44;

// One setting of a field for each of its views, indexed as an array of kMaxFieldViews. Only the views used
// take memory, a few at a time, and what a view holds stays where it is while other views are added; a view
// never set reads as kDefault (a number) or as empty.
template <typename T, long kDefault = 0>
class CPerViewSetting {
public:
    CPerViewSetting() = default;
    CPerViewSetting(const CPerViewSetting& other) { *this = other; }
    CPerViewSetting& operator=(const CPerViewSetting& other) {
        if (this == &other) return *this;
        for (int c = 0; c < kChunks; ++c) {
            if (!other.m_chunks[c]) {
                if (m_chunks[c]) Fill(*m_chunks[c]);
                continue;
            }
            if (!m_chunks[c]) m_chunks[c] = std::make_unique<Chunk>();
            *m_chunks[c] = *other.m_chunks[c];
        }
        return *this;
    }

    void swap(CPerViewSetting& other) noexcept {
        for (int c = 0; c < kChunks; ++c) m_chunks[c].swap(other.m_chunks[c]);
    }

    template <typename Index>
    T& operator[](Index view) {
        const auto v = static_cast<long>(view);
        if (v < 0 || v >= kMaxFieldViews) return OutOfRange();
        std::unique_ptr<Chunk>& chunk = m_chunks[v / kChunkViews];
        if (!chunk) {
            chunk = std::make_unique<Chunk>();
            Fill(*chunk);
        }
        return (*chunk)[static_cast<size_t>(v % kChunkViews)];
    }
    template <typename Index>
    const T& operator[](Index view) const {
        const auto v = static_cast<long>(view);
        if (v < 0 || v >= kMaxFieldViews || !m_chunks[v / kChunkViews]) return Default();
        return (*m_chunks[v / kChunkViews])[static_cast<size_t>(v % kChunkViews)];
    }

private:
    static constexpr int kChunkViews = 8;
    static constexpr int kChunks = (kMaxFieldViews + kChunkViews - 1) / kChunkViews;
    using Chunk = std::array<T, kChunkViews>;
    static const T& Default() {
        static const T value = MakeDefault();
        return value;
    }
    static T MakeDefault() {
        if constexpr (std::is_arithmetic_v<T>) return static_cast<T>(kDefault);
        else return T();
    }
    static void Fill(Chunk& chunk) {
        if constexpr (std::is_arithmetic_v<T>) chunk.fill(static_cast<T>(kDefault));
        else chunk.fill(T());
    }
    // A view outside the range: a scratch value, as no view keeps it.
    static T& OutOfRange() {
        thread_local T scratch;
        scratch = MakeDefault();
        return scratch;
    }
    std::unique_ptr<Chunk> m_chunks[kChunks];
};

class CViewField {
public:
    CViewField(long id, const CString& name, long sortType, long width, const CString& fieldSql, long filterType,
               BOOL enabled, long fieldClass, long order0, BOOL noExport, BOOL total, long defaultWidth, BOOL editable,
               BOOL editAllowed, long listId);
    ~CViewField();
    CViewField(const CViewField&) = delete;
    CViewField& operator=(const CViewField&) = delete;

    // The FilterType is 2.
    BOOL IsDateType() const;
    // The FilterType is 3, 10, 14, 15, 18, 19, 20 or 22 (compared as numbers).
    BOOL IsNumericType() const;
    // The FilterType is 4, 8, 9, 11, 16, 24 or 25 (a stored code with a text).
    BOOL IsCodedType() const;
    // The same types as IsNumericType: the order list fill presets their
    // empty values to "0".
    BOOL IsChoiceType() const;

    long m_nID;
    CPerViewSetting<CString> m_sCaption;
    CPerViewSetting<CString> m_sInlineFilterValue;
    CPerViewSetting<CString> m_sInlineFilterValue2;
    CPerViewSetting<long, kNoInlineFilterCriterion> m_nInlineFilterType;
    CPerViewSetting<BYTE> m_bInlineFilterOn;
    CString m_sName;
    // The loaded sort kind (the data type: 2 date, 3 number, 4 price, 5 price
    // with currency) and the one in use; saved only when the two differ.
    long m_nSortType;
    long m_nSortTypeInUse;
    long m_nWidth;
    long m_nDefaultWidth;
    CString m_sFieldSQL;
    // The type code that FormatFieldValue and the choices go by.
    long m_nFilterType;
    CPerViewSetting<CString> m_sLookupSQL;
    BYTE m_bNoExport;
    BYTE m_bTotal;
    CStringArray m_arrValues;
    CPerViewSetting<long> m_nViewNumber1;
    BYTE m_bEnabled;
    // The field kind: 11 is a link field, 10 and 15 order-line columns.
    long m_nClass;
    // Column position per view, 0 = not shown.
    CPerViewSetting<long> m_nOrder;
    CPerViewSetting<long> m_nViewNumber2;
    // Template text per view: the link text of a link field, else the text
    // shown for empty values ("!!!" first appends it to every value).
    CPerViewSetting<CString> m_sTemplate;
    CPerViewSetting<CString> m_sViewText1;
    BYTE m_bDefaultOrderAssigned;
    // Markers of the order list fill: the template holds "[%" references,
    // and the operator found in it (CDataView::TokeniseExpression).
    BYTE m_bHasReferences;
    BYTE m_bViewFlag;
    long m_nOperator;
    CPerViewSetting<CString> m_sViewText2;
    CPerViewSetting<CString> m_sViewText3;
    CPerViewSetting<CString> m_sViewText4;
    CPerViewSetting<long> m_nViewNumber3;
    BYTE m_bEditable;
    BYTE m_bEditAllowed;
    // The field value list of the field's choices, 0 = none.
    long m_nListID;
    // Set whenever the view editor changes anything of the field, so that its owner writes it back.
    BYTE m_bChanged = 0;
};

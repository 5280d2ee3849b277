// MFC-shaped collections over the standard library.
#pragma once

#include <iterator>
#include <list>
#include <map>
#include <vector>

#include "platform/CString.h"

struct __POSITION {};
typedef __POSITION* POSITION;

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray {
public:
    using value_type = TYPE;
    CArray() = default;
    virtual ~CArray() = default;

    int GetSize() const { return static_cast<int>(m_v.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_v.empty(); }
    void SetSize(int n, int /*growBy*/ = -1) { m_v.resize(n > 0 ? static_cast<size_t>(n) : 0); }
    void FreeExtra() { m_v.shrink_to_fit(); }
    void RemoveAll() { m_v.clear(); }

    const TYPE& GetAt(int i) const { return m_v.at(static_cast<size_t>(i)); }
    TYPE& GetAt(int i) { return m_v.at(static_cast<size_t>(i)); }
    TYPE& ElementAt(int i) { return m_v.at(static_cast<size_t>(i)); }
    void SetAt(int i, ARG_TYPE v) { m_v.at(static_cast<size_t>(i)) = v; }
    void SetAtGrow(int i, ARG_TYPE v) {
        if (i >= GetSize()) SetSize(i + 1);
        m_v[static_cast<size_t>(i)] = v;
    }
    const TYPE& operator[](int i) const { return GetAt(i); }
    TYPE& operator[](int i) { return GetAt(i); }
    const TYPE* GetData() const { return m_v.data(); }
    TYPE* GetData() { return m_v.data(); }

    int Add(ARG_TYPE v) {
        m_v.push_back(v);
        return GetSize() - 1;
    }
    int Append(const CArray& other) {
        int start = GetSize();
        m_v.insert(m_v.end(), other.m_v.begin(), other.m_v.end());
        return start;
    }
    void Copy(const CArray& other) { m_v = other.m_v; }
    void InsertAt(int i, ARG_TYPE v, int count = 1) {
        if (i > GetSize()) SetSize(i);
        m_v.insert(m_v.begin() + i, static_cast<size_t>(count > 0 ? count : 0), v);
    }
    void RemoveAt(int i, int count = 1) {
        if (i < 0 || i >= GetSize() || count <= 0) return;
        int end = i + count > GetSize() ? GetSize() : i + count;
        m_v.erase(m_v.begin() + i, m_v.begin() + end);
    }

    auto begin() { return m_v.begin(); }
    auto end() { return m_v.end(); }
    auto begin() const { return m_v.begin(); }
    auto end() const { return m_v.end(); }
    std::vector<TYPE>& vec() { return m_v; }
    const std::vector<TYPE>& vec() const { return m_v; }

protected:
    std::vector<TYPE> m_v;
};

class CStringArray : public CArray<CString, const CString&> {
public:
    using CArray::Add;
    int Add(const char* s) { return CArray::Add(CString(s)); }
};

typedef CArray<UINT, UINT> CUIntArray;
typedef CArray<DWORD, DWORD> CDWordArray;
typedef CArray<WORD, WORD> CWordArray;
typedef CArray<BYTE, BYTE> CByteArray;
typedef CArray<void*, void*> CPtrArray;

// Ordered map with MFC iteration (GetStartPosition / GetNextAssoc).
template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
class CMap {
public:
    CMap() = default;
    virtual ~CMap() = default;

    int GetCount() const { return static_cast<int>(m_m.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_m.empty(); }
    bool Lookup(ARG_KEY key, VALUE& value) const {
        auto it = m_m.find(key);
        if (it == m_m.end()) return false;
        value = it->second;
        return true;
    }
    const std::pair<const KEY, VALUE>* PLookup(ARG_KEY key) const {
        auto it = m_m.find(key);
        return it == m_m.end() ? nullptr : &*it;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value) { m_m[key] = value; }
    VALUE& operator[](ARG_KEY key) { return m_m[key]; }
    bool RemoveKey(ARG_KEY key) { return m_m.erase(key) > 0; }
    void RemoveAll() { m_m.clear(); }

    POSITION GetStartPosition() const { return m_m.empty() ? nullptr : ToPos(&*m_m.begin()); }
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const {
        auto* entry = reinterpret_cast<const std::pair<const KEY, VALUE>*>(pos);
        key = entry->first;
        value = entry->second;
        auto it = m_m.find(entry->first);
        ++it;
        pos = it == m_m.end() ? nullptr : ToPos(&*it);
    }

    auto begin() { return m_m.begin(); }
    auto end() { return m_m.end(); }
    auto begin() const { return m_m.begin(); }
    auto end() const { return m_m.end(); }

private:
    static POSITION ToPos(const std::pair<const KEY, VALUE>* p) {
        return reinterpret_cast<POSITION>(const_cast<std::pair<const KEY, VALUE>*>(p));
    }
    std::map<KEY, VALUE> m_m;
};

class CMapStringToString : public CMap<CString, const CString&, CString, const CString&> {};
class CMapStringToPtr : public CMap<CString, const CString&, void*, void*> {};
class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {};
class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {};

// Doubly linked list of texts with MFC positions (a position is a node).
class CStringList {
public:
    CStringList() = default;
    CStringList(const CStringList& o) {
        for (POSITION p = o.GetHeadPosition(); p;) AddTail(o.GetNext(p));
    }
    CStringList& operator=(const CStringList& o) {
        if (this != &o) {
            RemoveAll();
            for (POSITION p = o.GetHeadPosition(); p;) AddTail(o.GetNext(p));
        }
        return *this;
    }
    ~CStringList() { RemoveAll(); }

    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    POSITION AddTail(const CString& s) {
        Node* n = new Node{s, m_tail, nullptr};
        (m_tail ? m_tail->next : m_head) = n;
        m_tail = n;
        ++m_count;
        return Pos(n);
    }
    POSITION AddHead(const CString& s) {
        Node* n = new Node{s, nullptr, m_head};
        (m_head ? m_head->prev : m_tail) = n;
        m_head = n;
        ++m_count;
        return Pos(n);
    }
    void RemoveAll() {
        while (m_head) {
            Node* n = m_head->next;
            delete m_head;
            m_head = n;
        }
        m_tail = nullptr;
        m_count = 0;
    }
    POSITION GetHeadPosition() const { return Pos(m_head); }
    POSITION GetTailPosition() const { return Pos(m_tail); }
    CString& GetHead() { return m_head->value; }
    CString& GetTail() { return m_tail->value; }
    CString& GetNext(POSITION& pos) const {
        Node* n = reinterpret_cast<Node*>(pos);
        pos = Pos(n->next);
        return n->value;
    }
    CString& GetPrev(POSITION& pos) const {
        Node* n = reinterpret_cast<Node*>(pos);
        pos = Pos(n->prev);
        return n->value;
    }
    CString& GetAt(POSITION pos) const { return reinterpret_cast<Node*>(pos)->value; }
    void RemoveAt(POSITION pos) {
        Node* n = reinterpret_cast<Node*>(pos);
        (n->prev ? n->prev->next : m_head) = n->next;
        (n->next ? n->next->prev : m_tail) = n->prev;
        delete n;
        --m_count;
    }
    CString RemoveHead() {
        CString s = m_head->value;
        RemoveAt(Pos(m_head));
        return s;
    }
    CString RemoveTail() {
        CString s = m_tail->value;
        RemoveAt(Pos(m_tail));
        return s;
    }
    POSITION Find(const CString& s) const {
        for (Node* n = m_head; n; n = n->next)
            if (n->value == s) return Pos(n);
        return nullptr;
    }

private:
    struct Node {
        CString value;
        Node* prev;
        Node* next;
    };
    static POSITION Pos(Node* n) { return reinterpret_cast<POSITION>(n); }
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    int m_count = 0;
};

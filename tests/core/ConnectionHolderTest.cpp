// Tests of the event-sink base: it unadvises and releases the connection point it holds.
#include "core/ConnectionHolder.h"

#include <gtest/gtest.h>

namespace {
// The fake connection point records each Unadvise cookie and counts releases, so the test can see
// what the holder's destructor does when its scope ends. It lives on the stack, so Release only
// counts and never deletes.
struct CRecordingPoint : IConnectionPoint {
    ULONG AddRef() override { return ++references; }
    ULONG Release() override {
        ++released;
        return --references;
    }
    HRESULT Unadvise(DWORD cookie) override {
        unadvised.push_back(cookie);
        return S_OK;
    }
    // Starts at 1 for the reference the holder takes over by plain assignment; its one Release
    // brings this to 0.
    ULONG references = 1;
    int released = 0;
    std::vector<DWORD> unadvised;
};
}  // namespace

TEST(ConnectionHolder, UnadvisesWithItsCookieAndReleasesOnlyWhatItHolds) {
    CRecordingPoint point;
    int owner = 0;
    {
        CConnectionHolder holder(&owner);
        EXPECT_EQ(holder.m_pOwner, &owner);
        EXPECT_EQ(holder.m_pConnectionPoint, nullptr);
        EXPECT_EQ(holder.m_dwCookie, 0u);
        holder.m_pConnectionPoint = &point;
        holder.m_dwCookie = 42;
    }
    EXPECT_EQ(point.unadvised, std::vector<DWORD>{42});
    EXPECT_EQ(point.released, 1);
    EXPECT_EQ(point.references, 0u);
    { CConnectionHolder idle(&owner); }  // nothing advised: nothing to undo
    EXPECT_EQ(point.unadvised.size(), 1u);
}

// Tests of the current site and its locations.
#include <gtest/gtest.h>

#include "ProgramStateTest.h"
#include "core/CurrentSite.h"

namespace {

using CurrentSite = ProgramStateTest;

TEST_F(CurrentSite, StateAndLocations) {
    // The site state is shared by the process, so the empty values below need this reset.
    ResetCurrentSiteState();
    EXPECT_EQ(GetCurrentSiteName(), "");
    EXPECT_EQ(GetSiteDatabaseLocation(true), "");
    SetLocalSiteName("Website1");
    SetRemoteSiteName("Shared");
    EXPECT_EQ(GetCurrentSiteName(), "Website1");
    SetUseLocalSites(false);
    // The setter returns the name it replaced. With local sites off that is the remote one,
    // "Shared", and the local name stays.
    EXPECT_EQ(SetCurrentSiteName("Shared2"), "Shared");
    EXPECT_EQ(GetRemoteSiteName(), "Shared2");
    EXPECT_EQ(GetLocalSiteName(), "Website1");
    EXPECT_EQ(GetSiteDatabaseLocation(true), "");
    SetSiteLocations("/home/u/.local/share/tarvello/", "/mnt/shop/");
    EXPECT_EQ(GetSiteDatabaseLocation(true), "/mnt/shop/");
    SetUseLocalSites(true);
    EXPECT_EQ(GetSiteDatabaseLocation(true), "/home/u/.local/share/tarvello/");
    // With false the local folder is not given, even while local sites are on.
    EXPECT_EQ(GetSiteDatabaseLocation(false), "");
}

}  // namespace

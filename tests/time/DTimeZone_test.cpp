#include <gtest/gtest.h>

#include "support/TextHelpers.h"
#include "time/DSimpleTimeZone.h"
#include "time/DTimeZone.h"

using namespace qcl::lang;
using namespace qcl::util;

TEST(DTimeZone, FixedOffsetZone)
{
    DSimpleTimeZonePtr zone(new DSimpleTimeZone(-18000000, "Fixed"));
    EXPECT_EQ(utf8(zone->ID), "Fixed");
    EXPECT_EQ(zone->getRawOffset(), -18000000);
    EXPECT_FALSE(zone->useDaylightTime());
    EXPECT_EQ(zone->getDSTSavings(), 0);
    EXPECT_EQ(zone->getOffset(1, 2009, 6, 15, 4, 0), -18000000);
    EXPECT_EQ(zone->getOffset(std::int64_t(1245000000000)), -18000000);
}

TEST(DTimeZone, DefaultZoneExists)
{
    DTimeZonePtr zone = DTimeZone::getDefault();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone, DTimeZone::getDefault());
}

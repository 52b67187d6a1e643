/*
 * Checks that the default locale is one shared object, separate from US and with an empty but not
 * null country, and that the constructor keeps codes unchanged, null included.
 */
#include <gtest/gtest.h>

#include "lang/DClass.h"
#include "support/TextHelpers.h"
#include "time/DLocale.h"

using namespace qcl::lang;
using namespace qcl::util;

TEST(DLocale, SharedInstances)
{
    DLocalePtr first = DLocale::getDefault();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, DLocale::getDefault());
    EXPECT_EQ(utf8(first->language), "en");
    ASSERT_NE(first->country, nullptr);
    EXPECT_EQ(first->country->length(), 0);
    EXPECT_EQ(utf8(DLocale::US->language), "en");
    EXPECT_EQ(utf8(DLocale::US->country), "US");
    EXPECT_NE(DLocale::US, first);
    EXPECT_EQ(utf8(first->getClass()->getName()), "qcl.util.DLocale");
}

TEST(DLocale, KeepsCodesAsGiven)
{
    DLocalePtr none(new DLocale(nullptr, nullptr));
    EXPECT_EQ(none->language, nullptr);
    EXPECT_EQ(none->country, nullptr);
    // Mixed case would reveal any tidying up: a locale that normalised its codes would hold "pt"
    // and "BR".
    DStringPtr language("pT");
    DLocalePtr mixed(new DLocale(language, "br"));
    EXPECT_EQ(mixed->language, language);
    EXPECT_EQ(utf8(mixed->country), "br");
}

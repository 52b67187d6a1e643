#ifndef TESTS_TIME_ZONETESTSUPPORT_H
#define TESTS_TIME_ZONETESTSUPPORT_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "lang/DSystem.h"
#include "time/DTimeZone.h"

// Sets TZ (or unsets it for a null value) and restores the old value when it goes.
class ScopedTz {
public:
    explicit ScopedTz(const char* value)
    {
        if (const char* old = std::getenv("TZ"))
            saved = old;
        set(value);
    }
    ~ScopedTz() { set(saved ? saved->c_str() : nullptr); }
    ScopedTz(const ScopedTz&) = delete;
    ScopedTz& operator=(const ScopedTz&) = delete;

private:
    static void set(const char* value)
    {
        if (value == nullptr)
            unsetenv("TZ");
        else
            setenv("TZ", value, 1);
        tzset();
    }

    std::optional<std::string> saved;
};

// Runs each test on a new zone table, with string keys comparable (the library initialized),
// and puts the table and the default zone of before back afterwards.
class ZoneTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qcl::lang::DSystem::initialize(0);
        savedTable = qcl::util::DTimeZone::zoneTable;
        savedDefault = qcl::util::DTimeZone::defaultZone;
        qcl::util::DTimeZone::initTimeZones();
    }
    void TearDown() override
    {
        qcl::util::DTimeZone::zoneTable = savedTable;
        qcl::util::DTimeZone::defaultZone = savedDefault;
    }

private:
    qcl::util::DHashtablePtr savedTable;
    qcl::util::DTimeZonePtr savedDefault;
};

#endif

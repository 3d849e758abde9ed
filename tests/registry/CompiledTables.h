#pragma once
#include <map>
#include <string>

#include <json/json.h>

#include "support/TablePackage.h"

// A test package whose tables are written as JSON sources and compiled the way the build does.
class CompiledTablesTest : public pmtest::TablePackageTest {
protected:
    // stem -> JSON text; every table is compiled together; the test fails on a compile error.
    void compileTables(const std::map<std::string, std::string>& sources);
    static Json::Value parse(const std::string& text);
};

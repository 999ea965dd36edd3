#pragma once

#include <gtest/gtest.h>

#include <string>

// Names a parameterized test after its case's `name`, so the test keeps the same name in every
// build (the default would be its index, and ctest would show the case's bytes).
struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

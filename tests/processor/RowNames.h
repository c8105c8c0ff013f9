#pragma once

#include <gtest/gtest.h>

#include <string>

namespace qor::test
{
/** Names each case of a table after its row's description. */
struct RowNames
{
    template <typename Row>
    std::string operator() (const testing::TestParamInfo<Row>& row) const
    {
        return row.param.description;
    }
};
} // namespace qor::test

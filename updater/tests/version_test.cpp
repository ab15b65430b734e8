#include <gtest/gtest.h>

#include "updater/version.hpp"

namespace vumo::updater {
namespace {

TEST(Version, OrderIsTotalAndTextsRoundTrip) {
    const std::vector<std::string> ascending{
        "0.9.10",
        "1.0.0-2",
        "1.0.0-10",
        "1.0.0-99999999999999999999999",
        "1.0.0-Z",
        "1.0.0-alpha",
        "1.0.0-alpha.1",
        "1.0.0-alpha.a-b",
        "1.0.0-alpha.a-b+0",
        "1.0.0",
        "1.0.0+2",
        "1.0.0+02",
        "1.0.0+10",
        "1.0.0+a-",
        "1.0.0+a-.1",
        "1.2.0",
        "1.10.0",
        "18446744073709551615.0.0",
    };
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        const auto left = parse_version(ascending[i]).value();
        EXPECT_EQ(to_string(left), ascending[i]);
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            EXPECT_TRUE((left <=> parse_version(ascending[j]).value()) == (i <=> j))
                << ascending[i] << " against " << ascending[j];
        }
    }
}

TEST(Version, RefusesAllButTheExactGrammar) {
    for (const auto* text : {"", "1.6", "1.2.3.4", "01.6.0", "v1.6.0", " 1.6.0", "1.6.0\n", "1..0", "1.6.0-", "1.6.0+",
                             "1.6.0-01", "1.6.0-a..b", "1.6.0+a+b", "1.6.0-å", "18446744073709551616.0.0"}) {
        EXPECT_FALSE(parse_version(text)) << text;
    }
}

} // namespace
} // namespace vumo::updater

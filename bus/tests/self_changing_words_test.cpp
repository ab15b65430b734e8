// The order of the table of words that a unit changes by itself: the first rule that holds for a write wins.

#include <array>

#include <gmock/gmock.h>

#include "bus/self_changing_words.hpp"

namespace vumo::bus {
namespace {

constexpr SelfChangingWord everyModule{.kind = UnitKind::Module, .memory = MemType::Ram, .parameter = 9, .kept = 0};
constexpr SelfChangingWord anLG1{.kind = UnitKind::LG1, .memory = MemType::Ram, .parameter = 9, .driven = 0x000F};
constexpr SelfChangingWord anN45{.kind = UnitKind::N45, .memory = MemType::Ram, .parameter = 9, .driven = 0x3FFF};
constexpr SelfChangingWord everyUnit{.memory = MemType::Ram, .parameter = 9, .kept = 0};
constexpr SelfChangingWord aRestart{.memory = MemType::Ram, .parameter = 9, .value = restart_command};
constexpr SelfChangingWord theCentralUnit{.kind = UnitKind::CentralUnit, .memory = MemType::Ram, .parameter = 9};

TEST(SelfChangingWords, EveryRuleOfTheTableCanHold) {
    static_assert(every_rule_can_hold(self_changing_words));
    // A rule for one type or one value may come before a wider one on the same word, as an exception to it.
    static_assert(every_rule_can_hold(std::array{anLG1, anN45, everyModule, everyUnit}));
    static_assert(every_rule_can_hold(std::array{aRestart, everyModule}));
    static_assert(every_rule_can_hold(std::array{everyModule, theCentralUnit}));
    // After a wider one it would be hidden, for its type or its value, and a rule twice is hidden behind itself.
    static_assert(!every_rule_can_hold(std::array{everyModule, anLG1}));
    static_assert(!every_rule_can_hold(std::array{everyUnit, theCentralUnit}));
    static_assert(!every_rule_can_hold(std::array{everyModule, aRestart}));
    static_assert(!every_rule_can_hold(std::array{anLG1, anLG1}));
    EXPECT_TRUE(every_rule_can_hold(self_changing_words));
}

} // namespace
} // namespace vumo::bus

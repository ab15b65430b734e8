// A search in Field Manager that loses the workbench, the central unit or the serial adapter half-way: it ends with a
// failure that the user sees, and once the fault is gone and the user has connected again, it searches the whole bus
// again. The user connects again at once, before the link has had a reason to look at the workbench.

#include <functional>
#include <ostream>
#include <string>

#include <gmock/gmock.h>

#include "fieldapp/app/tests/support/field_rig.hpp"
#include "tests/system/faults/fault_names.hpp"

namespace vumo::field {
namespace {

using testing::ElementsAre;

constexpr std::string_view building = R"({"modules": [
    {"address": "00:01", "type": "QX2"}, {"address": "00:02", "type": "QX3", "variant": 3},
    {"address": "00:04", "type": "QX1"}]})";

struct Fault {
    std::string what;
    bool serial = false;
    std::function<void(FieldRig&)> inflict;
    std::function<void(FieldRig&)> mend = [](FieldRig&) {};
};

const Fault faults[] = {
    {.what = "the workbench is killed", .inflict = [](FieldRig& rig) { rig.workbench.crash(); }},
    {.what = "the workbench is killed while it has the serial adapter",
     .serial = true,
     .inflict = [](FieldRig& rig) { rig.workbench.crash(); }},
    // A connection that the central unit closed between two requests is opened again for the next: the search goes
    // on. One closed in place of a request loses that request's reply.
    {.what = "the central unit drops the connection in place of a request",
     .inflict =
         [](FieldRig& rig) { rig.building.change_faults([](sim::BusFaults& faults) { faults.drop_at_command = 1; }); }},
    {.what = "the central unit is unplugged",
     .inflict = [](FieldRig& rig) { rig.building.central().set_plugged(false); },
     .mend = [](FieldRig& rig) { rig.building.central().set_plugged(true); }},
    {.what = "the serial adapter is pulled",
     .serial = true,
     .inflict = [](FieldRig& rig) { rig.building.set_adapter_plugged(false); },
     .mend = [](FieldRig& rig) { rig.building.set_adapter_plugged(true); }},
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.what;
}

void connect(FieldRig& rig, const Fault& fault) {
    fault.serial ? rig.connectOverSerial() : rig.connectOverNet();
}

class SearchFault : public testing::TestWithParam<Fault> {};

TEST_P(SearchFault, EndsInAVisibleFailureAndTheNextSearchFindsEverything) {
    const auto& fault = GetParam();
    FieldRig rig(building);
    connect(rig, fault);

    // Over the pty the search waits at the free 00:03 for its reply time-out, and over the network the addresses of
    // every group, each reply a little late, keep it going for minutes: either way the fault strikes mid-search,
    // however seldom this test gets to look. The rest of group 0 alone was over in 3 s, which a busy machine can keep
    // this thread from looking in.
    rig.building.set_faults({.delay = std::chrono::milliseconds{50}});
    rig.states->settings.setAllGroupsEnabled(true);
    rig.controller.startSearch({0, 1}, {63, 63});
    ASSERT_TRUE(test::eventually_in_qt([&] {
        const auto& at = rig.state.searchingAt();
        return at && at->address() >= Address{0, 3};
    }));
    fault.inflict(rig);

    ASSERT_TRUE(test::eventually_in_qt([&] { return !isRunning(rig.state.searchingStatus()); })) << "the search hangs";
    EXPECT_TRUE(rig.state.searchError() || rig.state.connectionError()) << "the search ends as if it had succeeded";

    fault.mend(rig);
    // The connection may have ended already: a bus worker that cannot follow a restarted workbench gives up.
    rig.controller.disconnect();
    ASSERT_TRUE(test::eventually_in_qt([&] {
        const auto status = rig.state.connectionStatus();
        return status == VumoConnectionStatus::notConnected || status == VumoConnectionStatus::error;
    }));
    connect(rig, fault);
    rig.search({0, 1}, {0, 4});
    EXPECT_THAT(rig.addresses(), ElementsAre("00:01", "00:02", "00:04"));
}

INSTANTIATE_TEST_SUITE_P(Faults, SearchFault, testing::ValuesIn(faults),
                         [](const auto& info) { return vumo::test::case_name_of(info.param.what); });

} // namespace
} // namespace vumo::field

// Field Manager hands the bus to the workbench's uploader. When the workbench dies, or the central unit or the serial
// adapter goes while the uploader has it, the hand-over ends without a hang and Field Manager says what is wrong: the
// next bus command fails, or the connection ends with its reason. Where the workbench died, its window is gone and
// Field Manager simply has the bus back. Once the fault is gone and the user has connected again where that was needed,
// the bus answers and the next upload finds an uploader again. Here the uploader is given an empty script, since only
// the hand-over is Field Manager's: the uploader's own writing, cut short, is uploaderFaults.test.ts.

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <gmock/gmock.h>

#include "fieldapp/app/tests/support/field_rig.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/system/faults/fault_names.hpp"

namespace vumo::field {
namespace {

using testing::HasSubstr;

struct Fault {
    std::string what;
    bool serial = false;
    std::function<void(FieldRig&)> inflict;
    /// Why the connection ends when Field Manager cannot take the bus back.
    std::optional<ConnectionError> endsWith;
    std::function<void(FieldRig&)> mend = [](FieldRig&) {};
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.what;
}

const Fault faults[] = {
    {.what = "the workbench is killed", .inflict = [](FieldRig& rig) { rig.workbench.crash(); }},
    {.what = "the workbench is killed while it has the serial adapter",
     .serial = true,
     .inflict = [](FieldRig& rig) { rig.workbench.crash(); }},
    {.what = "the central unit is unplugged and the uploader closed",
     .inflict =
         [](FieldRig& rig) {
             rig.building.central().set_plugged(false);
             rig.workbench.closeWindow(0);
         },
     // Taking the bus back asks the central unit who it is, which an unplugged one cannot answer.
     .endsWith = ConnectionError::reconnectionFailureCfg,
     .mend = [](FieldRig& rig) { rig.building.central().set_plugged(true); }},
    {.what = "the central unit drops the connection and the uploader is closed",
     .inflict =
         [](FieldRig& rig) {
             rig.building.drop_connections();
             rig.workbench.closeWindow(0);
         }},
    {.what = "the serial adapter is pulled and the uploader closed",
     .serial = true,
     .inflict =
         [](FieldRig& rig) {
             rig.building.set_adapter_plugged(false);
             rig.workbench.closeWindow(0);
         },
     .endsWith = ConnectionError::reconnectionFailureCfg,
     .mend = [](FieldRig& rig) { rig.building.set_adapter_plugged(true); }},
};

void connect(FieldRig& rig, const Fault& fault) {
    fault.serial ? rig.connectOverSerial() : rig.connectOverNet();
}

/// The central unit cannot be reached through a serial adapter.
UnitTarget targetOf(const Fault& fault) {
    return fault.serial ? UnitTarget(Address{0, 1}) : UnitTarget(CurrentCentralUnit{});
}

class UploadFault : public testing::TestWithParam<Fault> {};

TEST_P(UploadFault, EndsTheHandOverVisiblyAndTheNextUploadFindsAnUploader) {
    const auto& fault = GetParam();
    const test::TempFolder folder;
    const auto script = folder.write("building.cfg", "");
    FieldRig rig(R"({"modules": [{"address": "00:01", "type": "QX2"}]})");
    connect(rig, fault);
    rig.controller.uploadCfg(script, targetOf(fault));
    FieldRig::require([&] { return rig.workbench.windows().size() == 1; }, "the uploader");

    fault.inflict(rig);
    ASSERT_TRUE(test::eventually_in_qt([&] { return !rig.state.isUploadingCfg(); })) << "the upload hangs";
    const auto module = ModuleIdentifier::at({0, 1});
    const auto exists = [&] {
        return rig.answerOf<BusResult<bool>>(
            [&](auto context, auto done) { rig.controller.moduleExists(module, context, done); });
    };
    if (fault.endsWith) {
        ASSERT_TRUE(test::eventually_in_qt([&] { return rig.state.connectionError().has_value(); }))
            << "the reconnection hangs";
        EXPECT_EQ(rig.state.connectionError()->reason, *fault.endsWith);
    }
    fault.mend(rig);
    if (fault.endsWith) {
        connect(rig, fault);
    }
    // A restarted workbench is found on the link's next look at its windows.
    FieldRig::require([&] { return exists() == BusResult<bool>(true); }, "the bus again");

    rig.controller.uploadCfg(script, targetOf(fault));
    FieldRig::require([&] { return rig.workbench.windows().size() == 1; }, "the uploader again");
    EXPECT_THAT(rig.workbench.windows()[0], HasSubstr(R"("mode":"cfg")"));
    EXPECT_TRUE(rig.state.isUploadingCfg());
    EXPECT_THAT(rig.errorDialogs, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Faults, UploadFault, testing::ValuesIn(faults),
                         [](const auto& info) { return vumo::test::case_name_of(info.param.what); });

} // namespace
} // namespace vumo::field

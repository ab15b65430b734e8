// Field Manager hands the bus to the workbench's uploader. When the workbench dies or the central unit goes while
// the uploader has it, the hand-over ends without a hang, the next bus command says what is wrong, and once the fault
// is gone the bus answers and the next upload finds an uploader again.

#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <gmock/gmock.h>

#include "fieldapp/app/tests/support/field_rig.hpp"
#include "tests/support/temp_folder.hpp"

namespace vumo::field {
namespace {

using testing::HasSubstr;

struct Fault {
    std::string what;
    std::function<void(FieldRig&)> inflict;
    /// What the first bus command after the hand-over meets; none where Field Manager has the bus back.
    std::optional<VumoCommunicationError> meets;
    std::function<void(FieldRig&)> mend = [](FieldRig&) {};
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.what;
}

const Fault faults[] = {
    {.what = "the workbench is killed", .inflict = [](FieldRig& rig) { rig.workbench.crash(); }},
    {.what = "the central unit is unplugged and the uploader closed",
     .inflict =
         [](FieldRig& rig) {
             rig.building.central().set_plugged(false);
             rig.workbench.closeWindow(0);
         },
     .meets = VumoCommunicationError::centralUnreachable,
     .mend = [](FieldRig& rig) { rig.building.central().set_plugged(true); }},
};

class UploadFault : public testing::TestWithParam<Fault> {};

TEST_P(UploadFault, EndsTheHandOverAndTheNextUploadFindsAnUploader) {
    const auto& fault = GetParam();
    const test::TempFolder folder;
    const auto script = folder.write("building.cfg", "");
    FieldRig rig(R"({"modules": [{"address": "00:01", "type": "QX2"}]})");
    rig.connectOverNet();
    rig.controller.uploadCfg(script, CurrentCentralUnit{});
    FieldRig::require([&] { return rig.workbench.windows().size() == 1; }, "the uploader");

    fault.inflict(rig);
    ASSERT_TRUE(runUntil([&] { return !rig.state.isUploadingCfg(); })) << "the upload hangs";
    const auto module = ModuleIdentifier::at({0, 1});
    const auto exists = [&] {
        return rig.answerOf<BusResult<bool>>(
            [&](auto context, auto done) { rig.controller.moduleExists(module, context, done); });
    };
    if (fault.meets) {
        EXPECT_EQ(exists(), BusResult<bool>(std::unexpected(*fault.meets)));
    }
    fault.mend(rig);
    // A restarted workbench is found on the link's next look at its windows.
    FieldRig::require([&] { return exists() == BusResult<bool>(true); }, "the bus again");

    rig.controller.uploadCfg(script, CurrentCentralUnit{});
    FieldRig::require([&] { return rig.workbench.windows().size() == 1; }, "the uploader again");
    EXPECT_THAT(rig.workbench.windows()[0], HasSubstr(R"("mode":"cfg")"));
    EXPECT_TRUE(rig.state.isUploadingCfg());
    EXPECT_THAT(rig.errorDialogs, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Faults, UploadFault, testing::ValuesIn(faults),
                         [](const auto& info) { return std::to_string(info.index); });

} // namespace
} // namespace vumo::field

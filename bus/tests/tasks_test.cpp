#include "bus/tasks/executor.hpp"
#include "bus/tests/support/central_script.hpp"

namespace vumo::bus {
namespace {

using namespace script;
using enum MemType;

constexpr auto unit = Conversation::module;
const auto silent = fail(ErrorKind::Silent);

ModuleInfo knows_the_module(const BusUnit& asked) {
    return asked == BusUnit(unit) ? ModuleInfo{.type_enquiry = "N45 V1.0"} : ModuleInfo{};
}

/// Runs a task, checks that it is answered once and as expected, and gives back its cache update.
template <typename Request>
std::optional<CacheUpdate> update_of(Request task, const Conversation& conversation,
                                     const Result<typename Request::Answer>& expected) {
    std::vector<Result<typename Request::Answer>> answers;
    task.tx = [&](auto answer) { answers.push_back(std::move(answer)); };
    std::optional<CacheUpdate> update;
    if constexpr (std::is_constructible_v<Task, Request>) {
        Peer peer(Conversation{}.open().then(conversation));
        auto serial = peer.serial();
        update = peer.run(run_bus_task(std::move(task), serial, knows_the_module));
    } else {
        Peer peer(conversation);
        auto net = peer.net();
        update = peer.run(run_net_bus_task(std::move(task), net, knows_the_module));
    }
    EXPECT_EQ(answers, std::vector{expected});
    return update;
}

TEST(Tasks, ModuleTasksReportWhatTheModuleHolds) {
    EXPECT_EQ(update_of(TypeEnquire{.vumo_addr = unit}, Conversation{}.ask("\x05").answer("N45"), "N45"),
              (CacheUpdate{unit, TypeEnquiryUpdate{"N45"}}));
    EXPECT_EQ(update_of(ExtendedEnquire{.vumo_addr = unit}, Conversation{}.ask("\x05\x05").silence(), silent),
              (CacheUpdate{unit, ExtendedEnquiryUpdate{silent}}));
    EXPECT_EQ(update_of(ReadParam{.vumo_addr = unit, .mem_type = Eeprom, .param = 5},
                        Conversation{}.ask("45").answer("0007"), 7),
              (CacheUpdate{unit, ParamUpdate{Eeprom, 5, 7}}));
    EXPECT_EQ(update_of(ReadParamRange{.vumo_addr = unit, .param_range = {5, 7}, .stop_condition = true},
                        Conversation{}.ask("05L1").answer("41004242"), Words{0x4100}),
              (CacheUpdate{unit, ParamRangeUpdate{Ram, {5, 7}, Words{0x4100}}}));
    EXPECT_EQ(update_of(WriteParam{.vumo_addr = unit, .param = 5, .data = 7},
                        Conversation{}.ask("850007").answer("0006"), WriteAnswer{6, false}),
              (CacheUpdate{unit, ParamUpdate{Ram, 5, 6}}));
    EXPECT_EQ(update_of(WriteParamBit{.vumo_addr = unit, .param = 5, .bit = 1, .data = true},
                        Conversation{}.ask("85S1").answer("0006"), WriteAnswer{6, true}),
              (CacheUpdate{unit, ParamUpdate{Ram, 5, 6}}));
    EXPECT_EQ(update_of(WriteParamRange{.vumo_addr = unit, .param_range = {5, 9}, .data = {1, 2}},
                        Conversation{}.ask("850001").answer("0001").ask("860002").silence(), silent),
              (CacheUpdate{unit, UnknownParamsUpdate{Ram, {5, 9}}}));
    EXPECT_EQ(
        update_of(WriteParam{.vumo_addr = unit, .param = 6, .data = 7}, Conversation{}.ask("860007").silence(), silent),
        (CacheUpdate{unit, UnknownParamsUpdate{Ram, {6, 7}}}));
}

TEST(Tasks, CentralTasksReportForNoModule) {
    const auto writing = Conversation{}.then(writes(9, 1)).then(reads(9, 3));
    EXPECT_EQ(update_of(TypeEnquireCentral{}, found_at_60().then(probed({0, 60}, "VR2 V2.2")), "VR2 V2.2"),
              (CacheUpdate{std::nullopt, TypeEnquiryUpdate{"VR2 V2.2"}}));
    EXPECT_EQ(update_of(ReadCentralParam{.mem_type = Eeprom, .param = 9}, found_at_60().then(reads(9, 3)), 3),
              (CacheUpdate{std::nullopt, ParamUpdate{Eeprom, 9, 3}}));
    EXPECT_EQ(update_of(ReadCentralParamRange{.mem_type = Eeprom, .param_range = {9, 12}, .stop_condition = true},
                        found_at_60().then(reads(9, 3)), Words{3}),
              (CacheUpdate{std::nullopt, ParamRangeUpdate{Eeprom, {9, 12}, Words{3}}}));
    EXPECT_EQ(update_of(WriteCentralParam{.mem_type = Eeprom, .param = 9, .data = 1}, found_at_60().then(writing),
                        WriteAnswer{3, false}),
              (CacheUpdate{std::nullopt, ParamUpdate{Eeprom, 9, 3}}));
    EXPECT_EQ(update_of(WriteCentralParamBit{.mem_type = Eeprom, .param = 9, .data = true},
                        found_at_60().then(reads(9, 0)).then(writing), WriteAnswer{3, true}),
              (CacheUpdate{std::nullopt, ParamUpdate{Eeprom, 9, 3}}));
    EXPECT_EQ(update_of(WriteCentralParamRange{.mem_type = Eeprom, .param_range = {9, 12}, .data = {1}},
                        found_at_60().then(writing), RangeWriteAnswer{{3}, false}),
              (CacheUpdate{std::nullopt, ParamRangeUpdate{Eeprom, {9, 12}, Words{3}}}));
}

TEST(Tasks, OthersLeaveNothingToCache) {
    EXPECT_FALSE(update_of(GeneralMessage{.message = {0xC0}, .expect_reply = false},
                           Conversation{}.send({0xC0}).silence(), Bytes{}));
    EXPECT_FALSE(update_of(GetCentralUnit{}, Conversation{}, fail(ErrorKind::CentralUnreachable)));
    EXPECT_FALSE(update_of(ReadBusStatus{}, Conversation{}.connect().request(NetCommand::BusStatus).respond({"0000"}),
                           BusStatus{}));
    EXPECT_FALSE(update_of(ScanCentralUnitVumoAddr{.vumo_addr = VumoAddr{0, 60}},
                           Conversation{}.connect().then(identifies_as("VR2 V2.2")).then(names_its_station("60")),
                           true));

    Peer peer(Conversation{}.connect().grant_handle());
    auto net = peer.net();
    ASSERT_TRUE(peer.run(net.link().open_bus_handle()));
    EXPECT_FALSE(peer.run(run_net_bus_task(ModuleTask{Disconnect{}}, net, knows_the_module)));
    EXPECT_EQ(peer.open_streams(), 0);
}

TEST(Tasks, DebugTextNamesTheFieldsButNeverShowsData) {
    EXPECT_EQ(debug_text(Task(Disconnect{})), "Disconnect");
    EXPECT_EQ(debug_text(Task(GeneralMessage{.message = to_bytes("\xC0<C1051234\xBC"), .expect_reply = true})),
              "GeneralMessage { message: <11 bytes>, expect_reply: true, tx: .. }");
    EXPECT_EQ(debug_text(NetTask(WriteCentralParam{.mem_type = Eeprom, .param = 9, .data = 1234})),
              "WriteCentralParam { mem_type: Eeprom, param: 9, data: .., tx: .. }");
    EXPECT_EQ(
        debug_text(NetTask(ModuleTask{WriteParamRange{.vumo_addr = unit, .param_range = {5, 9}, .data = {1234}}})),
        "ModuleTask(WriteParamRange { vumo_addr: 00:01, mem_type: Ram, param_range: 5..9, data: .., tx: .. })");
}

} // namespace
} // namespace vumo::bus

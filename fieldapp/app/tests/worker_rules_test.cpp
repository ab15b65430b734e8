// The workers' rules that need no bus: the queue, the configuration reader and the link's command lines.

#include <gmock/gmock.h>

#include "fieldapp/app/tests/support/image_reading.hpp"
#include "fieldapp/app/vumo/worker/request_queue.hpp"
#include "fieldapp/app/vumo_studio/command_lines.hpp"

namespace vumo::field {
namespace {

using testing::ElementsAre;

TEST(RequestQueue, ServesByPriorityThenByIdAndDropsWhatRefersToResults) {
    RequestQueue queue;
    RequestId id = 0;
    for (const RequestBody& body : std::vector<RequestBody>{
             StatusBitUpdatingRequest{}, SearchRequest{}, UploadCfgRequest{}, ModuleExistsRequest{},
             ModifyAddressRequest{}, StopSearchRequest{}, DisconnectionRequest{}}) {
        queue.add({++id, body});
    }
    queue.removeSearchResultDependant();
    std::vector<RequestId> order;
    while (!queue.empty()) {
        order.push_back(queue.takeFirst().id);
    }
    EXPECT_THAT(order, ElementsAre(7, 6, 2, 3, 4));
}

void put(Eeprom& eeprom, int first, std::initializer_list<bus::Word> words) {
    for (const auto word : words) {
        eeprom[first++] = word;
    }
}

/// A damper, an I/O link and a function test from parameter 300, and user logic from parameter 400.
Eeprom fullImage() {
    Eeprom eeprom{{65, 1}, {66, 0x801E}};
    put(eeprom, 256, {0xCFDA, 0x0102, 0, 600, 800, 0, 0x1234, 0x5678, 0x4142, 0x4300});
    put(eeprom, 300, {0xDA05, 0, 0x3D0C});
    put(eeprom, 332, {0xF105, 0, 0x000A});
    put(eeprom, 348, {0xFE05});
    put(eeprom, 364, {0x0000});
    put(eeprom, 400, {0x0100, 0x8000 | 20, 0});
    put(eeprom, 410, {20 << 8, 0x8000 | 20, 60});
    put(eeprom, 420, {21 << 8, 20, 20, 0, 0, 0, 60});
    put(eeprom, 430, {21 << 8, 20, 0, 0, 0, 62, 3});
    put(eeprom, 440, {31 << 8, 20, 0, 0, 0, 61, 12});
    return eeprom;
}

TEST(ConfigReader, ReadsAFullImage) {
    const auto config = readWholeConfig(fullImage());
    EXPECT_EQ(*config, (Vr2Config{.type = Vr2ConfigType::smokeConfig,
                                  .projectName = "ABC",
                                  .checksum = 0x12345678,
                                  .fireCellDamperModules = {{5, {{61, 12}}}},
                                  .comListModules = {{5, {{0, 10}}}},
                                  .userLogicModules = {{61, 12}, {62, 3}},
                                  .runFlag = true,
                                  .sendingWatchdog = true}));
    EXPECT_THAT(config->ioModules(), ElementsAre(Address{0, 10}, Address{62, 3}));
}

TEST(ConfigReader, ReadsTheNameUpToItsEndOrItsWholeField) {
    auto eeprom = fullImage();
    // "Logic Mill North" fills the field's 16 bytes, as the editor stores such a name, with no zero after it.
    put(eeprom, 264, {0x4C6F, 0x6769, 0x6320, 0x4D69, 0x6C6C, 0x204E, 0x6F72, 0x7468, 0x5555});
    EXPECT_EQ(readWholeConfig(eeprom)->projectName, "Logic Mill North");
    eeprom[270] = 0x6F00;
    EXPECT_EQ(readWholeConfig(eeprom)->projectName, "Logic Mill No");
}

TEST(ConfigReader, KeepsWhatItKnowsUntilTheHeadChanges) {
    auto eeprom = fullImage();
    const auto known = readWholeConfig(eeprom);
    put(eeprom, 65, {0, 0x001E});
    EXPECT_EQ(readWholeConfig(eeprom, known), known);
    EXPECT_FALSE(known->runFlag || known->sendingWatchdog);

    eeprom[263] = 0;
    EXPECT_EQ(readWholeConfig(eeprom, known)->checksum, 0x12340000);
    eeprom[257] = 0x0201;
    EXPECT_EQ(readWholeConfig(eeprom, known)->type, Vr2ConfigType::hazeEdit);

    put(eeprom, 256, {0xC0DE});
    eeprom[68] = 2;
    const auto simple = readWholeConfig(eeprom, known);
    EXPECT_THAT(simple->damperModules(), ElementsAre(Address{0, 1}, Address{0, 2}));
    EXPECT_EQ(readWholeConfig(eeprom, simple), simple);
    eeprom[68] = 0;
    EXPECT_EQ(readWholeConfig(eeprom, simple)->type, Vr2ConfigType::none);
    eeprom[68] = 60;
    EXPECT_EQ(readWholeConfig(eeprom, simple), nullptr);
}

TEST(ConfigReader, NeverPassesADamagedImageForAWholeOne) {
    for (const int parameter : {65, 256, 257, 262, 263, 265}) {
        auto eeprom = fullImage();
        eeprom.erase(parameter);
        EXPECT_EQ(readWholeConfig(eeprom), nullptr) << parameter;
    }
    for (const int parameter : {259, 260, 300, 302, 334, 364, 401, 436}) {
        auto eeprom = fullImage();
        eeprom.erase(parameter);
        EXPECT_TRUE(readWholeConfig(eeprom)->failedToFinish) << parameter;
    }
    const std::pair<int, bus::Word> linksThatDoNotAdvance[] = {{401, 0x8000}, {411, 0x8001}, {422, 1}};
    for (const auto& [parameter, word] : linksThatDoNotAdvance) {
        auto eeprom = fullImage();
        eeprom[parameter] = word;
        EXPECT_TRUE(readWholeConfig(eeprom)->failedToFinish) << parameter;
    }
}

TEST(CommandLines, NameTheFileTheUnitAndTheConnection) {
    const SerialConnectionConfig serial{"COM3", 4800};
    const NetworkConnectionConfig net{"10.0.0.1", 1024};
    EXPECT_EQ(commandLineOf(link::OpenDffRequest{{}, "/a b/c.dff", Address{1, 5}, serial}),
              R"(dff "/a b/c.dff" --vumo-addr 1:5 --serial "COM3" --baud 4800)");
    EXPECT_EQ(commandLineOf(link::UploadCfgRequest{CurrentCentralUnit{}, "/c.cfg", net}),
              R"(cfg "/c.cfg" --central --net "10.0.0.1:1024")");

    for (const std::string text : {"a\"b", "a\nserver stop", "a\rb"}) {
        EXPECT_FALSE(commandLineOf(link::UploadCfgRequest{Address{}, text, net}));
        EXPECT_FALSE(commandLineOf(link::OpenDffRequest{{}, "/c.dff", Address{}, SerialConnectionConfig{text, 4800}}));
        EXPECT_FALSE(commandLineOf(link::OpenSmokeConfiguratorRequest{NetworkConnectionConfig{text, 1024}}));
    }
}

TEST(CommandLines, ABadStartLineIsRefusedWithoutBeingQuoted) {
    for (const auto* line :
         {R"({"auth_token":"secret")", R"({"auth_token":"secret","cli_server":1,"vumo_server":""})"}) {
        EXPECT_THAT([&] { link::parseStartLine(line); },
                    testing::ThrowsMessage<std::exception>(testing::Not(testing::HasSubstr("secret"))));
    }
}

} // namespace
} // namespace vumo::field

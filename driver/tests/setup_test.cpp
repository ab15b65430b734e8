#include <gmock/gmock.h>

#include "driver/setup/vumo_setup.hpp"
#include "platform/settings/registry.hpp"
#include "tests/support/must.hpp"

namespace vumo::driver {
namespace {

using test::must;
using testing::ElementsAre;
using testing::Optional;

TEST(StructuredData, PathsIgnoreCaseAndSpareSeparators) {
    TStructuredData tree;
    tree.WriteFloat(R"(\Key\\Ratio)", 0.25);
    tree.WriteBoolean(R"(KEY\Flag)", true);
    tree.WriteInteger(R"(key\Sub\Two)", 2);

    EXPECT_EQ(tree.ReadString(R"(key\ratio)"), "0.25");
    EXPECT_EQ(tree.ReadFloat(R"(key\ratio)", 9), 0.25);
    EXPECT_EQ(tree.ReadInteger(R"(key\ratio)", 9), 9);
    EXPECT_TRUE(tree.ReadBoolean(R"(key\flag)", false));
    EXPECT_FALSE(tree.ReadBoolean(R"(key\sub\two)", true));
    EXPECT_THAT(tree.GetValueNames("Key"), Optional(ElementsAre("Ratio", "Flag")));
    EXPECT_THAT(tree.GetKeyNames(""), Optional(ElementsAre("Key")));
    EXPECT_EQ(tree.GetKeyNames("Missing"), std::nullopt);
    EXPECT_FALSE(tree.KeyExists("Missing"));
}

TEST(StructuredData, KeysAreCopiedRenamedAndDeletedWithAllTheyHold) {
    TStructuredData tree;
    tree.WriteString(R"(b\sub\leaf)", "1");
    tree.WriteString("c", "2");

    tree.CopyKey("b", R"(b\copy)");
    EXPECT_TRUE(tree.FindNode(R"(b\copy\sub)")->Compare(*tree.FindNode(R"(b\sub)")));
    EXPECT_FALSE(tree.KeyExists(R"(b\copy\copy)"));

    tree.RenameKey("C", "A");
    EXPECT_EQ(tree.FindNode("")->ChildNodes.front().Name, "A");

    tree.DeleteKey(R"(b\sub\leaf)");
    EXPECT_FALSE(tree.IsBranch(R"(b\sub)"));
    EXPECT_THAT(tree.GetValueNames("b"), Optional(ElementsAre("sub")));
}

class StoredSetup : public testing::Test {
protected:
    const platform::RegistryKey key{platform::RegistryRoot::User, SetupKey};
    const platform::RegistryKey serial = key.subkey(R"(DefaultDeviceSetup\SerialSetup)");
    const platform::RegistryKey net = key.subkey(R"(DefaultDeviceSetup\NetSetup)");
    std::vector<std::string> problems;
    const TProblemHandler note = [this](const std::string& problem) { problems.push_back(problem); };
};

TEST_F(StoredSetup, EveryValueIsStoredAsTextAndReadsBack) {
    must(key.write("Foreign", "kept"));
    TVumoSetup setup;
    setup.DefaultDeviceSetup.CommMode = TCommMode::Net;
    setup.DefaultDeviceSetup.CommDelay = -5;
    setup.DefaultDeviceSetup.SerialSetup.Baudrate = EBaudrates::bd9600;

    ASSERT_TRUE(setup.SaveInRegistry(note));

    EXPECT_EQ(must(serial.read_text("Baudrate")), "bd9600");
    EXPECT_EQ(must(key.subkey(R"(General\CycleTimeAddress)").read_text("GroupAdress")), "0");
    EXPECT_EQ(must(key.read_text("UseDefaultSetup")), "False");
    EXPECT_EQ(must(key.read_text("Foreign")), "kept");
    const auto loaded = TVumoSetup::LoadFromRegistry(note).DefaultDeviceSetup;
    EXPECT_EQ(loaded.CommMode, TCommMode::Net);
    EXPECT_EQ(loaded.CommDelay, -5);
    EXPECT_EQ(loaded.SerialSetup.Baudrate, EBaudrates::bd9600);
    EXPECT_THAT(problems, testing::IsEmpty());
}

TEST_F(StoredSetup, BadValuesAreReportedAndSpareTheRest) {
    must(net.write("NetTimeout", 5U));
    must(net.write("PortNumber", "many"));
    must(serial.write("Baudrate", "BD300"));

    const auto setup = TVumoSetup::LoadFromRegistry(note).DefaultDeviceSetup;

    EXPECT_THAT(problems, ElementsAre("Invalid data type for 'NetTimeout'", testing::StartsWith(InvalidPropertyValue)));
    EXPECT_EQ(setup.NetSetup.PortNumber, 1024);
    EXPECT_EQ(setup.SerialSetup.Baudrate, EBaudrates::bd300);
}

TEST_F(StoredSetup, SavingChangesSparesWhatOthersWroteAndStoresWhatCouldNotBeRead) {
    must(net.write("PortNumber", "many"));
    must(net.write("NetTimeout", 5U));
    must(serial.write("CommPort", "COM2"));
    const auto loaded = TVumoSetup::LoadFromRegistry(note);
    auto edited = loaded;
    edited.DefaultDeviceSetup.SerialSetup.CommPort = "COM3";
    must(net.write("CompatibleMode", "True"));

    ASSERT_TRUE(edited.SaveChangesInRegistry(loaded, note));

    EXPECT_EQ(must(serial.read_text("CommPort")), "COM3");
    EXPECT_EQ(must(serial.read_text("Baudrate")), "bd4800");
    EXPECT_EQ(must(net.read_text("CompatibleMode")), "True");
    EXPECT_EQ(must(net.read_text("PortNumber")), "1024");
    EXPECT_EQ(must(net.read_text("NetTimeout")), "2000");
}

} // namespace
} // namespace vumo::driver

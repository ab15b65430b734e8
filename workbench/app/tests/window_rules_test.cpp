#include <gmock/gmock.h>

#include "platform/storage/files.hpp"
#include "tests/support/temp_folder.hpp"
#include "workbench/app/bridge/file_scope.hpp"
#include "workbench/app/commands/window_size.hpp"

namespace vumo::studio {
namespace {

namespace fs = std::filesystem;

TEST(WindowConfig, IsWrittenAsPagesReadIt) {
    const UnitConnectionProps central = NetUnit{{"h"}, Central{}};
    const std::vector<std::pair<WindowMode, std::string>> cases{
        {mode::Dev{}, R"("dev")"},
        {mode::ModbusHelper{}, R"("modbus-helper")"},
        {mode::ConfigurableDff{R"({"A":1})"}, R"("configurable-dff","dffJson":{"A":1})"},
        {mode::Dff{"{}", SerialUnit{{"COM3", std::nullopt}, {0, 5}}},
         R"("dff","dffJson":{},"connection":{"type":"serial","serialPort":"COM3","baudrate":null,)"
         R"("vumoUnit":{"group":0,"station":5}})"},
        {mode::ConfigurableCfg{"a\r\n\"b"}, R"("configurable-cfg","cfgText":"a\r\n\"b")"},
        {mode::Cfg{"", central},
         R"("cfg","cfgText":"","connection":{"type":"net","socketAddr":"h","vumoUnit":"central"})"},
        {mode::Log{NetUnit{{"h"}, bus::VumoAddr{0, 12}}},
         R"("log","connection":{"type":"net","socketAddr":"h","vumoUnit":{"module":{"group":0,"station":12}}})"},
        {mode::SmokeConfigurator{}, R"("smoke-configurator","qxp":null,"vumoCon":null,"extract":false)"},
        {mode::SmokeConfigurator{"<x/>", SerialBus{"p", 9600}, true},
         R"("smoke-configurator","qxp":"<x/>","vumoCon":{"type":"serial","serialPort":"p","baudrate":9600},)"
         R"("extract":true)"},
    };
    for (const auto& [shown, members] : cases) {
        EXPECT_EQ(json_text(WindowConfig{shown, "address", "token", true}),
                  R"({"mode":)" + members +
                      R"(,"serverAddress":"address","authToken":"token","allowUnreleased":true})");
    }
}

TEST(WindowSize, FollowsTheForm) {
    const WindowSize fallback{{300, 300}, Size{300, 300}};
    const std::vector<std::pair<std::string, WindowSize>> cases{
        {R"({"ClientWidth":400,"ClientHeight":300,"Width":1,"Height":1})", {{400, 372}, std::nullopt}},
        {R"({"ClientWidth":"400","Width":500,"Height":200.5})", {{500, 272.5}, std::nullopt}},
        {R"({"ClientWidth":400})", fallback},
        {R"({"Width":-5,"Height":100})", fallback},
        {"[400,300]", fallback},
    };
    for (const auto& [form, size] : cases) {
        EXPECT_EQ(window_size(mode::ConfigurableDff{form}), size) << form;
    }
}

TEST(FileScope, HoldsTheDataFolderAndPickedFilesOnly) {
    const test::TempFolder root;
    root.write("data/kept.txt", "");
    root.write("data-other/file.txt", "");
    const auto picked = root.write("documents/picked.qxp", "");
    const auto secret = root.write("documents/secret.txt", "");
    fs::create_symlink(secret, root / "data/link");
    fs::create_symlink(root / "documents/absent", root / "data/dangling");
    fs::create_symlink(root / "documents", root / "data/folder_link");

    FileScope scope(root / "data");
    scope.allow_picked(picked);
    scope.allow_picked(root / "documents/new.qxp");

    for (const auto* name : {"data/kept.txt", "data/new.txt", "documents/picked.qxp", "documents/new.qxp",
                             "data/../documents/picked.qxp"}) {
        EXPECT_EQ(scope.resolve(root / name), fs::weakly_canonical(root / name)) << name;
    }
    for (const auto* name : {"documents/secret.txt", "data-other/file.txt", "data/../documents/secret.txt", "data/link",
                             "data/dangling", "data/folder_link/new.txt", "data/absent/../link", "data/..", "data"}) {
        EXPECT_EQ(scope.resolve(root / name), std::nullopt) << name;
    }
}

TEST(FileScope, KeepsAFilePickedInAMissingFolderSoThatItsWriteSaysWhy) {
    const test::TempFolder root;
    root.write("documents/secret.txt", "");
    FileScope scope(root / "data");
    scope.allow_picked(root / "absent/new.qxp");
    scope.allow_picked(root / "absent/../documents/secret.txt.qxp");

    const auto picked = scope.resolve(root / "absent/new.qxp");
    ASSERT_EQ(picked, root / "absent/new.qxp");
    const auto saved = platform::save_file(*picked, "text");
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().message,
              "Cannot write " + (root / "absent/new.qxp").string() + ": No such file or directory");

    for (const auto* name : {"absent/other.qxp", "absent/../documents/secret.txt.qxp", "documents/secret.txt.qxp"}) {
        EXPECT_EQ(scope.resolve(root / name), std::nullopt) << name;
    }
}

} // namespace
} // namespace vumo::studio

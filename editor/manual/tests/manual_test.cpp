#include <QRegularExpression>

#include <gtest/gtest.h>

#include "editor/model/support/files.hpp"
#include "platform/processes/process.hpp"
#include "tests/support/paths.hpp"

namespace vumo::editor {
namespace {

QString LettersAndDigits(QString text) {
    return text.remove(QRegularExpression("[^A-Za-z0-9]"));
}

TEST(UserManual, HoldsAllOfItsText) {
    const auto manual =
        test::program_path("QX").parent_path() / "../share/vumo/Help/VUMO Haze Editor - User Manual.pdf";
    const auto run = platform::run_captured({.program = "pdftotext", .arguments = {"-raw", manual, "-"}});
    ASSERT_TRUE(run);
    const QString printed = LettersAndDigits(QString::fromStdString(run->output));

    const QString text = ReadFile(QString::fromStdString(test::source_folder() / "editor/manual/user_manual.md"));
    for (const QString& lineOrCell : text.split(QRegularExpression("[\\n|]"))) {
        EXPECT_TRUE(printed.contains(LettersAndDigits(lineOrCell))) << lineOrCell.toStdString();
    }
}

} // namespace
} // namespace vumo::editor

#include <gmock/gmock.h>

#include "editor/model/support/files.hpp"
#include "editor/ui/print/print_preview.hpp"
#include "editor/ui/tests/window_fixture.hpp"
#include "platform/processes/process.hpp"

namespace vumo::editor::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

using EditorPrint = TWindowTest;

/// The texts of the page that start like that, from the top.
QStringList Printed(const TPrintedPage& page, const QString& start) {
    QStringList texts;
    for (const TPrintedText& text : page.Texts) {
        if (text.Text.startsWith(start)) {
            texts += text.Text;
        }
    }
    return texts;
}

TEST_F(EditorPrint, EveryRowIsInThePdfFileOnceAndEveryPageHasItsNumber) {
    constexpr int cellCount = 40;
    for (int cell = 0; cell < cellCount; ++cell) {
        AddModule(AddFireCell(QString("Office %1.").arg(cell)), "BIX", "M");
    }
    TFrmPrintPreview preview(*Form, View(FireCellView), {});
    PressButton(preview, "On each page");
    preview.Document().SaveAsPdf(PathOf("house.pdf"));

    const auto run = platform::run_captured({.program = "pdftotext", .arguments = {Folder / "house.pdf", "-"}});
    ASSERT_TRUE(run);
    const QString text = QString::fromStdString(run->output);
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    for (int page = 0; page < pages.size(); ++page) {
        EXPECT_THAT(pages[page].toStdString(), HasSubstr("Page " + std::to_string(page + 1) + " (3)"));
        EXPECT_EQ(pages[page].contains("Components"), page == 0);
    }
    for (int cell = 0; cell < cellCount; ++cell) {
        EXPECT_EQ(text.count(QString("Office %1.").arg(cell)), 1) << cell;
    }
}

TEST_F(EditorPrint, SelectionAndExpansionDecideWhichRowsArePrinted) {
    for (const QString name : {"A", "B", "C"}) {
        AddModule(AddFireCell("#" + name), "MOX", "#" + name + "1");
    }
    TSmokeControlTreeView& view = View(ModuleView);
    Click(view, Node("#A"));
    view.FindNodeOfComponent(Node("#A"))->SetExpanded(false);
    view.FindNodeOfComponent(Node("#C"))->SetExpanded(true);
    const QStringList all{"#A", "#A1", "#B", "#B1", "#C", "#C1"};
    EXPECT_EQ(Printed(TFrmPrintPreview(*Form, view, {}).Document().Pages.at(0), "#"), all);

    Click(view, Node("#C"), Qt::ControlModifier);
    TFrmPrintPreview preview(*Form, view, {});
    EXPECT_EQ(Printed(preview.Document().Pages.at(0), "#"), (QStringList{"#A", "#A1", "#C", "#C1"}));
    PressButton(preview, "Expand Collapsed Nodes");
    EXPECT_EQ(Printed(preview.Document().Pages.at(0), "#"), (QStringList{"#A", "#C", "#C1"}));
}

TEST_F(EditorPrint, APdfFileIsNotOverwrittenUnaskedAndAFailureIsReported) {
    SaveFile(PathOf("old.pdf"), "old");
    const auto saveAs = [&](const QString& fileName) {
        InNextDialog([&](QDialog& preview) {
            ChooseInNextFileDialog(fileName);
            PressButton(preview, "PDF");
            PressButton(preview, "Close");
        });
        Run("PreviewAction");
        return Boxes->take_texts();
    };
    EXPECT_THAT(saveAs(PathOf("old.pdf")), ElementsAre("File old.pdf exists. Overwrite?"));
    EXPECT_EQ(ReadFile(PathOf("old.pdf")), "old");
    EXPECT_THAT(saveAs("/proc/house.pdf"), ElementsAre(StartsWith("The PDF file was not saved")));
}

} // namespace
} // namespace vumo::editor::test

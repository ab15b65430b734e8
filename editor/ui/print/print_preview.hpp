#pragma once

#include <QDialog>
#include <QPrinter>

#include "editor/ui/print/tree_layout.hpp"

class QCheckBox;
class QTabBar;

namespace vumo::editor {

class TPageView;
class TThumbnailView;

/// The print preview of one view, from which its pages are printed or saved as PDF. Show it modally.
class TFrmPrintPreview : public QDialog {
public:
    /// The owner's caption is the title of the pages. The PDF file is proposed beside the project's file.
    TFrmPrintPreview(QWidget& owner, TDNodeVirtualStringTree& tree, QString projectFileName);

    const TPrintedDocument& Document() const { return FDocument; }

private:
    QLayout* CreatePageArea();
    QLayout* CreateOptionPanel();
    QWidget* CreateColumnList();
    QWidget* CreateZoomList();
    QCheckBox* CreateOption(const QString& caption, bool TPrintOptions::* option);
    QWidget* CreateButtons();

    void GeneratePages();
    void ShowPage(int index);
    void Print();
    void SavePdf() const;

    TDNodeVirtualStringTree& FTree;
    const QString FTitle;
    const QString FProjectFileName;
    TPrintOptions FOptions;
    QPrinter FPrinter{QPrinter::HighResolution};
    TPrintedDocument FDocument;

    TThumbnailView* ThumbnailPreview1;
    TPageView* PrintPreview;
    QTabBar* PageNavigator;
    QPushButton* PrintButton = nullptr;
};

} // namespace vumo::editor

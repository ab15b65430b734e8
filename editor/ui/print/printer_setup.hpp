#pragma once

class QPrinter;
class QWidget;

namespace vumo::editor {

/// The printer setup dialog: printer, paper and orientation. The last two can be chosen without any printer, since they
/// also shape the PDF file. False when cancelled.
bool EditPrinterSetup(QWidget* owner, QPrinter& printer);

} // namespace vumo::editor

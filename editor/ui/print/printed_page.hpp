#pragma once

#include <QFont>
#include <QImage>
#include <QLine>
#include <QPageLayout>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// Pages as lists of things to draw, so that screen, printer and PDF file show the very same. Every length is in
// hundredths of a millimetre from the paper's top left corner.
namespace vumo::editor {

inline constexpr int UnitsPerMillimetre = 100;
inline constexpr int UnitsPerInch = 2540;

/// The type of all printed text; a heading is bold and underlined.
const QFont& PrintFont(bool heading = false);

struct TPrintedText {
    QString Text;
    /// The text starts at the top left corner and is cut off at the right edge.
    QRect Box;
    bool Heading = false;
};

struct TPrintedImage {
    QImage Image;
    /// The image is centred in it, as large as its proportions allow.
    QRect Box;
};

struct TPrintedPage {
    std::vector<TPrintedText> Texts;
    std::vector<TPrintedImage> Images;
    std::vector<QLine> Lines;

    /// The painter's unit must be that of the page.
    void Paint(QPainter& painter) const;
};

struct TPrintedDocument {
    QString Title;
    QPageLayout Paper;
    std::vector<TPrintedPage> Pages;

    QRect PaperRect() const;
    /// The part of the paper that the printer can reach.
    QRect PrintableRect() const;

    /// The device's origin must be the paper's corner. Throws EModelError when it does not take the pages.
    void PrintTo(QPagedPaintDevice& device) const;
    /// Replaces the file atomically. Throws EModelError.
    void SaveAsPdf(const QString& fileName) const;
};

} // namespace vumo::editor

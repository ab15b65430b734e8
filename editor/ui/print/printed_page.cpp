#include "editor/ui/print/printed_page.hpp"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>

#include "editor/model/support/errors.hpp"
#include "editor/model/support/files.hpp"

namespace vumo::editor {
namespace {

constexpr int FontPoints = 8;
constexpr int PointsPerInch = 72;
constexpr int LineWidth = 10;

QFont MakeFont(bool heading) {
    QFont font("Arial");
    font.setStyleHint(QFont::SansSerif);
    // Unhinted and sized in the page's own unit, a text is equally wide on every device and at every zoom.
    font.setPixelSize(FontPoints * UnitsPerInch / PointsPerInch);
    font.setHintingPreference(QFont::PreferNoHinting);
    // A ligature would keep a search in the PDF file from finding its word.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setBold(heading);
    font.setUnderline(heading);
    return font;
}

QRect ToUnits(const QRectF& millimetres) {
    return QRectF(millimetres.topLeft() * UnitsPerMillimetre, millimetres.size() * UnitsPerMillimetre).toRect();
}

} // namespace

const QFont& PrintFont(bool heading) {
    static const QFont regular = MakeFont(false);
    static const QFont bold = MakeFont(true);
    return heading ? bold : regular;
}

void TPrintedPage::Paint(QPainter& painter) const {
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::LosslessImageRendering);
    painter.setPen(QPen(Qt::black, LineWidth));
    painter.drawLines(Lines.data(), static_cast<int>(Lines.size()));
    for (const auto& [image, box] : Images) {
        QRect place({}, image.size().scaled(box.size(), Qt::KeepAspectRatio));
        place.moveCenter(box.center());
        painter.drawImage(place, image);
    }
    for (const auto& [text, box, heading] : Texts) {
        painter.setFont(PrintFont(heading));
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    }
}

QRect TPrintedDocument::PaperRect() const {
    return ToUnits(Paper.fullRect(QPageLayout::Millimeter));
}

QRect TPrintedDocument::PrintableRect() const {
    return ToUnits(Paper.fullRect(QPageLayout::Millimeter) - Paper.margins(QPageLayout::Millimeter));
}

void TPrintedDocument::PrintTo(QPagedPaintDevice& device) const {
    QPainter painter;
    bool sound = painter.begin(&device);
    if (sound) {
        painter.scale(device.logicalDpiX() / double{UnitsPerInch}, device.logicalDpiY() / double{UnitsPerInch});
    }
    for (std::size_t page = 0; sound && page < Pages.size(); ++page) {
        sound = page == 0 || device.newPage();
        Pages[page].Paint(painter);
    }
    if (!sound || !painter.end()) {
        throw EModelError("The pages could not be printed");
    }
}

void TPrintedDocument::SaveAsPdf(const QString& fileName) const {
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setTitle(Title);
    writer.setCreator(QCoreApplication::applicationName());
    writer.setPageLayout({Paper.pageSize(), Paper.orientation(), {}});
    PrintTo(writer);
    SaveFile(fileName, file.data());
}

} // namespace vumo::editor

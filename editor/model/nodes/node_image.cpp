#include "editor/model/nodes/node_image.hpp"

#include <QFile>
#include <QtEndian>
#include <algorithm>

#include "editor/model/support/errors.hpp"
#include "editor/model/support/files.hpp"
#include "editor/model/support/text/text.hpp"

namespace vumo::editor {
namespace {

constexpr int Size = TNodeImage::Size;
constexpr qsizetype PixelCount = Size * Size;
constexpr qsizetype PictureBytes = PixelCount * sizeof(std::uint32_t);
constexpr TParseDelimiters NameEnd(":");

TPicture PrepareForViews(const TPicture& source) {
    TPicture icon{Size, Size, {}};
    for (qsizetype y = 0; y < Size; ++y) {
        for (qsizetype x = 0; x < Size; ++x) {
            icon.Pixels.push_back(source.Pixels.at(y * source.Height / Size * source.Width + x * source.Width / Size));
        }
    }
    const std::uint32_t background = icon.Pixels[PixelCount - Size];
    std::ranges::replace(icon.Pixels, background, 0U);
    return icon;
}

} // namespace

bool TNodeImage::LoadFromFile(const QString& fileName) {
    if (!QFile::exists(fileName)) {
        return false;
    }
    try {
        const auto picture = Host().DecodePicture(ReadFile(fileName));
        if (!picture || picture->Pixels.empty()) {
            throw EModelError("Invalid picture");
        }
        FPicture = PrepareForViews(*picture);
    } catch (const std::exception& error) {
        LogError(error, GetIdentifier());
        return false;
    }
    SetIdentifier(fileName);
    return true;
}

QString TNodeImage::GetIdentifier() const {
    const qsizetype separator = FName.indexOf(u'x');
    QString part = separator > 0 ? FName.first(separator) : FName;
    if (!part.startsWith(u'_')) {
        return part;
    }
    const QByteArray bytes = QByteArray::fromHex(part.sliced(1).toLatin1());
    QString identifier(bytes.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<char16_t>(bytes.data(), identifier.size(), identifier.data());
    return identifier;
}

void TNodeImage::SetIdentifier(const QString& value) {
    QByteArray bytes(value.size() * 2, Qt::Uninitialized);
    qToLittleEndian<char16_t>(value.data(), value.size(), bytes.data());
    FName = "_" + bytes.toHex().toUpper() + "x" + NewNodeID();
}

QString TNodeImage::GetText() const {
    if (!ValidNode()) {
        return {};
    }
    QByteArray bytes(PictureBytes, Qt::Uninitialized);
    qToBigEndian<std::uint32_t>(FPicture.Pixels.data(), PixelCount, bytes.data());
    return FName + NameEnd + bytes.toBase64();
}

void TNodeImage::SetText(const QString& text) {
    if (text.isEmpty()) {
        *this = {};
        return;
    }
    const QByteArray bytes = QByteArray::fromBase64(TailAfterLastDelimiter(text, NameEnd).toLatin1());
    if (bytes.size() != PictureBytes) {
        throw EConvertError("Invalid picture");
    }
    FName = HeadBeforeLastDelimiter(text, NameEnd);
    FPicture = {Size, Size, std::vector<std::uint32_t>(PixelCount)};
    qFromBigEndian<std::uint32_t>(bytes.data(), PixelCount, FPicture.Pixels.data());
}

} // namespace vumo::editor

#include "editor/model/image/cfg_data.hpp"

#include <QtEndian>
#include <algorithm>

#include "bus/central_image.hpp"
#include "editor/model/control/base_component.hpp"

namespace vumo::editor {

namespace layout = bus::central_image;
namespace {

constexpr qsizetype WordSize = 2;
constexpr qsizetype ListedBytesPerLine = 16;
constexpr qsizetype ScriptBytesPerLine = 16 * WordSize;

void AppendRun(QByteArray& script, int offset, const QByteArray& bytes) {
    script += QString::asprintf("P%04X\r\n", offset / 2).toLatin1();
    for (qsizetype line = 0; line < bytes.size(); line += ScriptBytesPerLine) {
        QByteArrayList words;
        for (qsizetype at = line; at < std::min(line + ScriptBytesPerLine, bytes.size()); at += WordSize) {
            words += bytes.mid(at, WordSize).leftJustified(WordSize, '\0').toHex().toUpper();
        }
        script += words.join(' ') + "\r\n";
    }
}

} // namespace

QString BytesText(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

int TCfgData::Word(int index) const {
    return qFromBigEndian<quint16>(Data.constData() + index * WordSize);
}

void TCfgData::SetWord(int index, int value) {
    qToBigEndian(static_cast<quint16>(value), Data.data() + index * WordSize);
}

void TCfgData::SetText(int firstWord, const QString& text) {
    std::ranges::transform(QStringView(text).left(MaxNameLength), Data.begin() + firstWord * WordSize,
                           [](QChar character) { return static_cast<char>(character.cell()); });
}

void TCfgData::List(QStringList& lines) const {
    lines += QString::asprintf("Offset $%X  ", Offset) + Description;
    for (qsizetype at = 0; at < Data.size(); at += ListedBytesPerLine) {
        lines += BytesText(Data.mid(at, ListedBytesPerLine));
    }
    lines += QString();
}

TCfgData& TCfgDataList::Add(std::unique_ptr<TCfgData> item) {
    return *Items.emplace_back(std::move(item));
}

void TCfgDataList::AddAbsolute(const QString& description, int offset, int value) {
    TCfgData& item = Add(description, WordSize);
    item.AbsoluteAddress = true;
    item.Offset = offset;
    item.SetWord(0, value);
}

int TCfgDataList::RelocatableSize() const {
    int size = 0;
    for (const auto& item : Items) {
        size += item->AbsoluteAddress ? 0 : item->Size();
    }
    return size;
}

void TCfgDataList::Place() {
    int next = layout::header_offset;
    for (const auto& item : Items) {
        if (!item->AbsoluteAddress) {
            item->Offset = next;
            next += item->Size();
        }
    }
    std::ranges::sort(Items, {}, &TCfgData::Offset);
}

QByteArray TCfgDataList::RawImage() const {
    QByteArray image(EndOffset(), '\0');
    for (const auto& item : Items) {
        image.replace(item->Offset, item->Size(), item->Data);
    }
    return image;
}

QByteArray TCfgDataList::ParameterScript() const {
    QByteArray script;
    for (auto item = Items.begin(); item != Items.end();) {
        const int start = (*item)->Offset;
        QByteArray run;
        for (; item != Items.end() && (*item)->Offset == start + run.size(); ++item) {
            run += (*item)->Data;
        }
        AppendRun(script, start, run);
    }
    return script;
}

} // namespace vumo::editor

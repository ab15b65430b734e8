#pragma once

#include <QStringList>
#include <memory>
#include <vector>

#include "editor/model/control/parameter_cache.hpp"

namespace vumo::editor {

/// One item of the configuration image. Words lie high byte first.
class TCfgData {
public:
    /// `size` zero bytes.
    TCfgData(QString description, int size) : Description(std::move(description)), Data(size, '\0') {}
    virtual ~TCfgData() = default;

    /// The item's name in the listing.
    QString Description;
    QByteArray Data;
    int Offset = 0;
    /// Offset is fixed, instead of being given by TCfgDataList::Place.
    bool AbsoluteAddress = false;

    int Size() const { return static_cast<int>(Data.size()); }
    int Word(int index) const;
    /// Keeps the low 16 bits.
    void SetWord(int index, int value);
    void SetBits(int index, int mask) { SetWord(index, Word(index) | mask); }
    /// Fills a field of eight words with the first 16 characters.
    void SetText(int firstWord, const QString& text);

    /// Tells the item that the user logic drives these bits of a module's parameter.
    virtual void Fixup(TParameterKey /*output*/, int /*mask*/) {}

    void List(QStringList& lines) const;
};

/// The items of an image, and the files that are made of them.
class TCfgDataList {
public:
    std::vector<std::unique_ptr<TCfgData>> Items;
    /// One of the items; null in an image without a header.
    TCfgData* Header = nullptr;

    TCfgData& Add(std::unique_ptr<TCfgData> item);
    TCfgData& Add(const QString& description, int size) { return Add(std::make_unique<TCfgData>(description, size)); }
    /// A word with a fixed place.
    void AddAbsolute(const QString& description, int offset, int value);

    /// The bytes of all items without a fixed place.
    int RelocatableSize() const;
    /// Lays those items out from the header's place on, in their order, and sorts all items by offset.
    void Place();

    // These need the items placed.

    int EndOffset() const { return Items.empty() ? 0 : Items.back()->Offset + Items.back()->Size(); }
    /// From byte 0, with zeros where no item lies.
    QByteArray RawImage() const;
    /// The text that the download reads: each run of adjoining items as its first parameter and its words.
    QByteArray ParameterScript() const;
};

/// "01 AB"
QString BytesText(const QByteArray& bytes);

} // namespace vumo::editor
